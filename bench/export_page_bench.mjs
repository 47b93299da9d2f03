// "엑셀 받기" in Chromium for the export season (300 BJs, 20 agencies, 30
// rounds) on the settlement screen's own page: from the click to the saved
// ZIP, how often the progress moved, and whether the page stayed responsive
// (the longest gap between requestAnimationFrame ticks while building).
// Usage: node bench/export_page_bench.mjs [RUNS]
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { buildPages, launchChromium, serve } from '../tests/browser/harness.mjs';
import { exportSeason, median, round1 } from './export_season.mjs';

const runs = Number(process.argv[2] ?? 3);
const season = exportSeason();
const server = await serve(await buildPages('export-page-bench', 'settle-dev'));
const browser = await launchChromium();
const context = await browser.newContext({ viewport: { width: 1440, height: 900 }, acceptDownloads: true });
const page = await context.newPage();
page.setDefaultTimeout(300_000);
await page.goto(`${server.origin}/settle/dev/index.html`);
await page.getByRole('button', { name: /^팬더티비/ }).click();
await page.getByRole('heading', { name: '후원 파일을 올려 주세요' }).waitFor();
await page.evaluate(
  (text) => window.settleController.withSession(async (session, settled) => settled(await session.call('setPayoutState', { state: text }))),
  readFileSync(season.state, 'utf8'),
);
const files = season.files.map((file) => ({ name: path.basename(file), base64: readFileSync(file).toString('base64') }));
await page.locator('.drop-zone').evaluate((element, items) => {
  const transfer = new DataTransfer();
  for (const { name, base64 } of items) transfer.items.add(new File([Uint8Array.from(atob(base64), (c) => c.charCodeAt(0))], name));
  element.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
}, files);
await page.getByRole('button', { name: '한눈에 보기' }).click();
const bar = page.getByRole('region', { name: '받을 파일' });
await bar.getByText(/ZIP 하나로 받아요$/).waitFor();

// The download, or a failure that says what the page showed instead: an
// export that ends without a download (a failure or "멈췄어요." on the status
// line) or one that never ends would otherwise leave the bench waiting on
// the download event alone.
const WAIT_MS = 120_000;
async function savedOrWhyNot(run) {
  const download = page.waitForEvent('download', { timeout: WAIT_MS }).then(() => null);
  const ended = bar
    .locator('.status-line.status-bad, .status-line.status-muted')
    .first()
    .waitFor({ timeout: WAIT_MS })
    .then(async () => `the export ended without a download: ${await bar.locator('.status-line').first().innerText()}`);
  const why = await Promise.race([download, ended]).catch(async (error) => {
    const shown = await bar.innerText().catch(() => '(the export bar is gone)');
    return `no download within ${WAIT_MS / 1000} s (${error.message.split('\n')[0]}); the export bar shows: ${shown.replace(/\s+/g, ' ')}`;
  });
  ended.catch(() => {});
  download.catch(() => {});
  if (why) throw new Error(`run ${run + 1}: ${why}`);
}

const results = [];
for (let run = 0; run < runs; run++) {
  await page.evaluate(() => {
    const w = window;
    w.__bench = { gaps: [], texts: new Set(), last: performance.now(), running: true, clickedAt: null, urlAt: null };
    // When the click lands and when the ZIP's Blob reaches the download (its object URL is made).
    document.addEventListener('click', () => (w.__bench.clickedAt ??= performance.now()), { capture: true, once: true });
    const create = URL.createObjectURL.bind(URL);
    URL.createObjectURL = (blob) => {
      if (blob.size > 1 << 20) w.__bench.urlAt ??= performance.now();
      return create(blob);
    };
    const tick = (now) => {
      const b = w.__bench;
      b.gaps.push(now - b.last);
      b.last = now;
      const shown = document.querySelector('.export-bar-text p')?.textContent;
      if (shown) b.texts.add(shown);
      if (shown?.includes('중')) {
        b.firstProgressAt ??= now;
        b.lastProgressAt = now;
      }
      if (b.running) requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  });
  const started = Date.now();
  const saved = savedOrWhyNot(run);
  await bar.getByRole('button', { name: '엑셀 받기' }).click();
  await saved;
  const clickToSaveMs = Date.now() - started;
  const seen = await page.evaluate(() => {
    const b = window.__bench;
    b.running = false;
    return {
      longestFrameGapMs: Math.max(...b.gaps),
      frames: b.gaps.length,
      progressTexts: [...b.texts].filter((t) => t.includes('중')).length,
      clickToDownloadUrlMs: b.urlAt - b.clickedAt,
      clickToFirstProgressMs: b.firstProgressAt - b.clickedAt,
      lastProgressToUrlMs: b.urlAt - b.lastProgressAt,
    };
  });
  results.push({ clickToSaveMs, ...seen });
  await bar.getByText(/개 파일을 저장했어요$/).waitFor();
}

// The package alone, built in the worker and handed back as one Blob (no save).
const buildMs = [];
for (let run = 0; run < runs; run++)
  buildMs.push(
    await page.evaluate(() =>
      window.settleController.withSession(async (session) => {
        const started = performance.now();
        await session.exportPackage({ kind: 'all' });
        return performance.now() - started;
      }),
    ),
  );

console.log(
  JSON.stringify(
    {
      runs,
      workerBuildMs: round1(median(buildMs)),
      clickToSaveMs: median(results.map((r) => r.clickToSaveMs)),
      clickToDownloadUrlMs: round1(median(results.map((r) => r.clickToDownloadUrlMs))),
      clickToFirstProgressMs: round1(median(results.map((r) => r.clickToFirstProgressMs))),
      lastProgressToUrlMs: round1(median(results.map((r) => r.lastProgressToUrlMs))),
      longestFrameGapMs: round1(median(results.map((r) => r.longestFrameGapMs))),
      progressSteps: median(results.map((r) => r.progressTexts)),
      frames: median(results.map((r) => r.frames)),
    },
    null,
    1,
  ),
);
await browser.close();
await server.close();
