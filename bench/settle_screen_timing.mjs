// Figures of the settlement screen in Chromium (reported, never asserted):
// dropping a 100,000-line 팬더티비 CSV until the settled numbers are on the
// screen (reduced motion, so no reveal), and a rate edit until every figure
// changed, for 300 broadcasters. Run after the build:
//   node bench/settle_screen_timing.mjs

import { execFileSync } from 'node:child_process';
import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { buildPages, launchChromium, repoRoot, serve } from '../tests/browser/harness.mjs';

const dir = await mkdtemp(path.join(tmpdir(), 'moasem-settle-'));
const large = path.join(dir, 'large.csv');
execFileSync('/usr/bin/python3', [path.join(repoRoot, 'bench/make_large_panda.py'), large, '100000']);
const lines = ['후원시간,후원 아이디(닉네임),후원하트,참여BJ,하트점수,기여도,기타'];
for (let i = 0; i < 6000; i++) lines.push(`2026-03-01 20:${String(i % 60).padStart(2, '0')}:00,fan${i}(팬${i}),${100 + (i % 9) * 10},비제이${i % 300},0,0,`);
const many = path.join(dir, 'many.csv');
await writeFile(many, lines.join('\n'));

const server = await serve(await buildPages('settle-timing', 'settle-dev'));
const browser = await launchChromium();

async function open() {
  const context = await browser.newContext({ viewport: { width: 1440, height: 900 }, reducedMotion: 'reduce' });
  const page = await context.newPage();
  await page.goto(`${server.origin}/settle/dev/index.html`);
  await page.getByRole('button', { name: /^팬더티비/ }).click();
  await page.getByRole('heading', { name: '후원 파일을 올려 주세요' }).waitFor();
  return { page, context };
}

/** Drops the file and answers the milliseconds until `text` is painted. */
async function dropAndTime(page, file, text) {
  const base64 = (await readFile(file)).toString('base64');
  return page.locator('.drop-zone').evaluate(
    (element, [data, wanted]) =>
      new Promise((done) => {
        const bytes = Uint8Array.from(atob(data), (c) => c.charCodeAt(0));
        const transfer = new DataTransfer();
        transfer.items.add(new File([bytes], 'large.csv'));
        const start = performance.now();
        const seen = new MutationObserver(() => {
          if (!document.body.innerText.includes(wanted)) return;
          seen.disconnect();
          requestAnimationFrame(() => done(performance.now() - start));
        });
        seen.observe(document.body, { childList: true, subtree: true, characterData: true });
        element.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
      }),
    [base64, text],
  );
}

const first = await open();
const runs = [];
for (let i = 0; i < 3; i++) {
  if (i > 0) await first.page.reload(), await first.page.getByRole('button', { name: /^팬더티비/ }).click();
  runs.push(await dropAndTime(first.page, large, '자동 분석 완료'));
}
console.log(`drop 100,000 lines → settled numbers on screen: ${runs.map((ms) => ms.toFixed(0)).join(', ')} ms`);
await first.context.close();

const second = await open();
await dropAndTime(second.page, many, '자동 분석 완료');
await second.page.getByRole('button', { name: '한눈에 보기' }).first().click();
// On a wide window the overview opens every unanswered row, the default rate's among them.
await second.page.locator('#side-editor-rate input').waitFor();
const edits = [];
for (const rate of ['40', '45', '50', '55', '60']) {
  edits.push(
    await second.page.evaluate(
      (value) =>
        new Promise((done) => {
          const input = document.querySelector('#side-editor-rate input');
          const card = document.querySelector('.money-figures');
          const before = card.textContent;
          const start = performance.now();
          const seen = new MutationObserver(() => {
            if (card.textContent === before) return;
            seen.disconnect();
            requestAnimationFrame(() => done(performance.now() - start));
          });
          seen.observe(card, { childList: true, subtree: true, characterData: true });
          input.focus();
          input.value = value;
          input.dispatchEvent(new InputEvent('input', { bubbles: true }));
        }),
      rate,
    ),
  );
}
console.log(`rate edit → every figure updated, 300 broadcasters: ${edits.map((ms) => ms.toFixed(1)).join(', ')} ms`);
await second.context.close();
await browser.close();
await server.close();
await rm(dir, { recursive: true, force: true });
