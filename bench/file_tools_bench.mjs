// The file tools in Chromium: merging ten 20-page PDFs (goal ≤ 1 s) and
// turning a 100,000-row CSV into a workbook (goal ≤ 1 s), each from the click
// on the tool's button to the saved file; the median of RUNS after a warm-up.
//   node bench/file_tools_bench.mjs [RUNS]   (default 5; needs the engine built)
import { buildPages, launchChromium, openPage, serve } from '../tests/browser/harness.mjs';
import { pdfOfPages } from '../tests/browser/fileToolFixtures.mjs';

const runs = Number(process.argv[2] ?? 5);
const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];

function largeCsv(rows) {
  const lines = ['이름,전화,금액,메모'];
  for (let i = 0; i < rows; i++) lines.push(`후원자${i},010-${String(i % 10000).padStart(4, '0')}-1234,${(i % 97) * 1000},${i % 3 ? '' : '감사합니다'}`);
  return Buffer.from(lines.join('\n') + '\n');
}

async function timeTool(browser, origin, id, files, button) {
  const { page, context } = await openPage(browser, `${origin}/tools/${id}`);
  await page.getByRole('button', { name: '파일 선택' }).waitFor();
  const chooser = page.waitForEvent('filechooser');
  await page.getByRole('button', { name: '파일 선택' }).click();
  await (await chooser).setFiles(files);
  const action = page.getByRole('button', { name: button, exact: true });
  await action.waitFor();
  await page.waitForFunction((name) => [...document.querySelectorAll('button')].some((b) => b.textContent === name && !b.disabled), button);
  const times = [];
  for (let i = 0; i <= runs; i++) {
    const download = page.waitForEvent('download');
    const started = Date.now();
    await action.click();
    await download;
    if (i > 0) times.push(Date.now() - started);
    await page.waitForFunction((name) => [...document.querySelectorAll('button')].some((b) => b.textContent === name), button);
  }
  await context.close();
  return times;
}

const server = await serve(await buildPages('file-tools-bench'));
const browser = await launchChromium();
try {
  const pdfs = await Promise.all(
    Array.from({ length: 10 }, async (_, i) => ({ name: `문서${i + 1}.pdf`, mimeType: 'application/pdf', buffer: await pdfOfPages(20) })),
  );
  const merge = await timeTool(browser, server.origin, 'pdf-merge', pdfs, '합치기');
  console.log(`pdf-merge, ten 20-page PDFs: median ${median(merge)} ms (runs ${merge.join(', ')}), goal ≤ 1000 ms`);
  const csv = [{ name: '후원자.csv', mimeType: 'text/csv', buffer: largeCsv(100_000) }];
  const convert = await timeTool(browser, server.origin, 'xlsx-csv', csv, '엑셀로 받기');
  console.log(`xlsx-csv, 100,000-row CSV to a workbook: median ${median(convert)} ms (runs ${convert.join(', ')}), goal ≤ 1000 ms`);
} finally {
  await browser.close();
  await server.close();
}
