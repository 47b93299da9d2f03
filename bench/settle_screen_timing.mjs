// Figures of the settlement screen in Chromium (reported, never asserted):
// dropping a 100,000-line 팬더티비 CSV until the settled numbers are on the
// screen (reduced motion, so no reveal), and a rate edit until every figure
// changed, for 300 broadcasters (the default rate, then one broadcaster's
// own rate in the table), with their median, p90 and maximum. Run after the
// build:
//   node bench/settle_screen_timing.mjs [edits per series, default 20]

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
await second.page.locator('.transfer-total').waitFor();

/**
 * Types `value` into the field and answers the milliseconds until every
 * watched figure (the money card, the broadcaster table's total, the
 * transfer total) shows its new text and the frame with them was painted,
 * with the engine's own milliseconds and the calls the edit made.
 */
function editAndTime(page, field, value) {
  return page.evaluate(
    ([selector, text]) =>
      new Promise((done) => {
        const watched = ['.money-figures', '.broadcasters .card-head', '.transfer-total'].map((s) =>
          document.querySelector(s),
        );
        const before = watched.map((element) => element.textContent);
        const client = window.settleEngineClient;
        const traffic = client.traffic();
        const input = document.querySelector(selector);
        const start = performance.now();
        const seen = new MutationObserver(() => {
          if (watched.some((element, i) => element.textContent === before[i])) return;
          seen.disconnect();
          // The frame that shows them: its animation callbacks, then its paint.
          requestAnimationFrame(() => {
            const channel = new MessageChannel();
            channel.port1.onmessage = () => {
              const after = client.traffic();
              done({
                ms: performance.now() - start,
                engineMs: after.engineMs - traffic.engineMs,
                calls: after.messages - traffic.messages,
              });
            };
            channel.port2.postMessage(null);
          });
        });
        seen.observe(document.body, { childList: true, subtree: true, characterData: true });
        input.focus();
        input.value = text;
        input.dispatchEvent(new InputEvent('input', { bubbles: true }));
      }),
    [field, value],
  );
}

function distribution(samples) {
  const sorted = [...samples].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.ceil(q * sorted.length) - 1)];
  return `median ${at(0.5).toFixed(1)}, p90 ${at(0.9).toFixed(1)}, max ${sorted.at(-1).toFixed(1)} ms`;
}

async function series(label, field, count) {
  const runs = [];
  for (let i = 0; i < count; i++) {
    runs.push(await editAndTime(second.page, field, String(40 + (i % 5) * 5 + (i % 2))));
    await second.page.waitForTimeout(50);
  }
  const ms = runs.map((r) => r.ms);
  console.log(`${label}, 300 broadcasters: ${distribution(ms)} (${count} edits)`);
  console.log(`  in the engine: ${distribution(runs.map((r) => r.engineMs))}; calls per edit ${runs[0].calls}`);
  console.log(`  each: ${ms.map((v) => v.toFixed(0)).join(' ')}`);
}

const edits = Number(process.argv[2] ?? 20);
// The floor: one text of the page changed and painted, with no engine call.
const floor = [];
for (let i = 0; i < edits; i++) {
  floor.push(
    await second.page.evaluate(
      (n) =>
        new Promise((done) => {
          const heading = document.querySelector('.overview-head h1');
          const start = performance.now();
          heading.textContent = n % 2 ? '한눈에 보기 ' : '한눈에 보기';
          requestAnimationFrame(() => {
            const channel = new MessageChannel();
            channel.port1.onmessage = () => done(performance.now() - start);
            channel.port2.postMessage(null);
          });
        }),
      i,
    ),
  );
  await second.page.waitForTimeout(50);
}
console.log(`one text changed and painted (no engine call): ${distribution(floor)}`);
await second.page.evaluate(() => window.settleEngineClient.measureTraffic(true));
await series('default rate edit → every figure painted', '#side-editor-rate input', edits);
const own = `input[aria-label="비제이17 지급률 (BJ별 지급 표)"]`;
if (await second.page.locator(own).count())
  await series("one broadcaster's rate (table field) → every figure painted", own, edits);
await second.context.close();
await browser.close();
await server.close();
await rm(dir, { recursive: true, force: true });
