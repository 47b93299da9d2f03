// Opening a broadcaster's detail sheet in Chromium (reported, never
// asserted): the export benchmark's season (300 BJs, 20 agencies, 30 rounds)
// on the settlement screen's own page, from pressing a name in the transfer
// list until the sheet shows its calculation; then the transfer explanation.
// Run after the build:
//   node bench/detail_sheet_timing.mjs [OPENS]

import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { buildPages, launchChromium, serve } from '../tests/browser/harness.mjs';
import { exportSeason, median, round1 } from './export_season.mjs';

const opens = Number(process.argv[2] ?? 15);
const season = exportSeason();
const files = await Promise.all(
  season.files.map(async (file) => ({ name: path.basename(file), base64: (await readFile(file)).toString('base64') })),
);
const state = await readFile(season.state, 'utf8');

const server = await serve(await buildPages('detail-timing', 'settle-dev'));
const browser = await launchChromium();
const context = await browser.newContext({ viewport: { width: 1440, height: 900 }, reducedMotion: 'reduce' });
const page = await context.newPage();
page.setDefaultTimeout(120_000);
await page.goto(`${server.origin}/settle/dev/index.html`);
await page.getByRole('button', { name: /^팬더티비/ }).click();
await page.getByRole('heading', { name: '후원 파일을 올려 주세요' }).waitFor();
await page.evaluate(
  async ([list, saved]) => {
    const controller = window.settleController;
    await controller.switchWorkspace('main', saved);
    const decoded = list.map(({ name, base64 }) => ({
      name,
      bytes: Uint8Array.from(atob(base64), (c) => c.charCodeAt(0)),
    }));
    await controller.acceptFiles(decoded);
  },
  [files, state],
);
await page.getByRole('button', { name: '한눈에 보기' }).first().click();
const list = page.getByRole('region', { name: /^이체 목록 \d+곳$/ });
await list.waitFor();
const names = (await list.locator('.transfer-row button.transfer-name').allTextContents()).slice(0, opens);

/** Milliseconds from the press until `selector` inside the open sheet holds `text`, painted. */
function timeOpen(buttonName, text) {
  return page.evaluate(
    ([name, wanted]) =>
      new Promise((done) => {
        const button = [...document.querySelectorAll('.transfer-list button')].find(
          (b) => b.textContent === name || b.getAttribute('aria-label') === name,
        );
        const start = performance.now();
        const seen = new MutationObserver(() => {
          const sheet = document.querySelector('.sheet');
          if (!sheet || !sheet.textContent.includes(wanted)) return;
          seen.disconnect();
          requestAnimationFrame(() => done(performance.now() - start));
        });
        seen.observe(document.body, { childList: true, subtree: true, characterData: true });
        button.click();
      }),
    [buttonName, text],
  );
}

const shellMs = [];
for (const name of names.slice(0, 5)) {
  shellMs.push(await timeOpen(name, '계산을 불러오는 중이에요'));
  await page.getByRole('button', { name: 'BJ 목록으로' }).click();
  await page.locator('.sheet').waitFor({ state: 'detached' });
}
// Opened and closed from inside the page, one after another, so that
// nothing of the test driver runs in the page meanwhile.
const detailMs = await page.evaluate(async (list) => {
  const until = (test) =>
    new Promise((done) => {
      if (test()) return done();
      const seen = new MutationObserver(() => test() && (seen.disconnect(), done()));
      seen.observe(document.body, { childList: true, subtree: true, characterData: true });
    });
  const out = [];
  for (const name of list) {
    const button = [...document.querySelectorAll('.transfer-list button.transfer-name')].find(
      (b) => b.textContent === name,
    );
    const start = performance.now();
    button.click();
    await until(() => document.querySelector('.sheet')?.textContent.includes('회사에 남는 돈'));
    await new Promise((done) => requestAnimationFrame(() => done()));
    out.push(performance.now() - start);
    [...document.querySelectorAll('.sheet button')].find((b) => b.textContent === 'BJ 목록으로').click();
    await until(() => !document.querySelector('.sheet'));
  }
  return out;
}, names);
const explanationMs = [];
for (const name of names.slice(0, 5)) {
  const label = await list
    .locator('.transfer-row', { has: page.locator('.transfer-name', { hasText: name }) })
    .locator('.transfer-amount')
    .first()
    .getAttribute('aria-label');
  explanationMs.push(await timeOpen(label, '이 기기에서 계산한 값이에요'));
  await page.getByRole('button', { name: '닫기' }).click();
  await page.locator('.sheet').waitFor({ state: 'detached' });
}
// The engine's part: the one call the sheet makes, timed on the page and inside the worker.
const callMs = await page.evaluate(async (list) => {
  const client = window.settleEngineClient;
  const out = { roundTrip: [], engine: [] };
  for (const name of list) {
    const before = client.traffic().engineMs;
    const started = performance.now();
    await window.settleController.withSession((session) => session.call('bjDetail', { name }));
    out.roundTrip.push(performance.now() - started);
    out.engine.push(client.traffic().engineMs - before);
  }
  return out;
}, names);
console.log(
  JSON.stringify({
    sheetShellMs: round1(median(shellMs)),
    bjDetailCallMs: { median: round1(median(callMs.roundTrip)), engineMedian: round1(median(callMs.engine)) },
    broadcasters: await list.locator('.transfer-row').count(),
    detailOpenMs: { median: round1(median(detailMs)), max: round1(Math.max(...detailMs)), runs: detailMs.length },
    explanationOpenMs: { median: round1(median(explanationMs)), max: round1(Math.max(...explanationMs)) },
  }),
);
await browser.close();
await server.close();
