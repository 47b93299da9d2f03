// Dropping large donation files on the settlement screen in Chromium
// (reported, never asserted): from the drop until the settled numbers are
// painted (reduced motion, so no reveal), and the longest gap between
// animation frames meanwhile, for the 100,000-line 팬더티비 CSV and for a
// 30 MB one. Run after the build:
//   node bench/large_drop_timing.mjs [runs]

import { execFileSync } from 'node:child_process';
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { buildPages, launchChromium, repoRoot, serve } from '../tests/browser/harness.mjs';

const runs = Number(process.argv[2] ?? 3);
const dir = await mkdtemp(path.join(tmpdir(), 'moasem-drop-'));
const make = (file, lines) =>
  execFileSync('/usr/bin/python3', [path.join(repoRoot, 'bench/make_large_panda.py'), file, String(lines)]);
const hundredThousand = path.join(dir, '100000.csv');
make(hundredThousand, 100_000);
// About 66 bytes a line in CP949: 480,000 lines are a little over 30 MB.
const thirtyMb = path.join(dir, '30MB.csv');
make(thirtyMb, 480_000);

const server = await serve(await buildPages('large-drop-timing', 'settle-dev'));
const browser = await launchChromium();

async function open() {
  const context = await browser.newContext({ viewport: { width: 1440, height: 900 }, reducedMotion: 'reduce' });
  const page = await context.newPage();
  await page.goto(`${server.origin}/settle/dev/index.html`);
  await page.getByRole('button', { name: /^팬더티비/ }).click();
  await page.getByRole('heading', { name: '후원 파일을 올려 주세요' }).waitFor();
  return { page, context };
}

/** Drops the file; answers the milliseconds until the settled line is painted and the longest frame gap. */
async function dropAndTime(page, file) {
  const bytes = await readFile(file);
  await page.evaluate(async (base64) => {
    const response = await fetch(`data:application/octet-stream;base64,${base64}`);
    window.__dropped = new File([await response.arrayBuffer()], 'large.csv');
  }, bytes.toString('base64'));
  return page.locator('.drop-zone').evaluate(
    (element) =>
      new Promise((done) => {
        const transfer = new DataTransfer();
        transfer.items.add(window.__dropped);
        const frames = [];
        let drawing = true;
        const tick = (at) => {
          frames.push(at);
          if (drawing) requestAnimationFrame(tick);
        };
        requestAnimationFrame(tick);
        const start = performance.now();
        const seen = new MutationObserver(() => {
          if (!document.body.innerText.includes('자동 분석 완료')) return;
          seen.disconnect();
          requestAnimationFrame(() => {
            const ms = performance.now() - start;
            drawing = false;
            const during = frames.filter((at) => at >= start);
            const gaps = during.slice(1).map((at, i) => at - during[i]);
            done({ ms, longestGap: gaps.length ? Math.max(...gaps) : ms, frames: during.length });
          });
        });
        seen.observe(document.body, { childList: true, subtree: true, characterData: true });
        element.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
      }),
  );
}

for (const [label, file] of [
  ['100,000 lines', hundredThousand],
  ['30 MB (480,000 lines)', thirtyMb],
]) {
  const figures = [];
  for (let i = 0; i < runs; i++) {
    const { page, context } = await open();
    figures.push(await dropAndTime(page, file));
    await context.close();
  }
  const list = (key) => figures.map((f) => f[key].toFixed(0)).join(', ');
  console.log(
    `drop ${label} → settled numbers on screen: ${list('ms')} ms; longest frame gap ${list('longestGap')} ms`,
  );
}

await browser.close();
await server.close();
await rm(dir, { recursive: true, force: true });
