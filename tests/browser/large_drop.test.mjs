// A 30 MB donation file picked on the settlement screen (settle/dev) while
// a smaller one is loaded and answered: the page keeps drawing (a
// requestAnimationFrame loop keeps ticking), the reading shows, the answers
// stay; then a broken workbook keeps that file and its answers. The file is
// made here; nothing large is checked in.

import assert from 'node:assert/strict';
import { mkdtemp, open, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { buildPages, launchChromium, repoRoot, serve } from './harness.mjs';
import { screenshots } from './shellPage.mjs';

const FIXTURES = path.join(repoRoot, 'build/fixtures');
const TIMEOUT_MS = 180_000;
const LARGE_BYTES = 30 * 1024 * 1024;

let server;
let browser;
let dir;
let large;
let largeRows = 0;

/** A 팬더티비 history of at least 30 MB in UTF-8, 300 broadcasters, written in pieces. */
async function writeLargeFile(file) {
  const handle = await open(file, 'w');
  let bytes = 0;
  let piece = '후원시간,후원 아이디(닉네임),후원하트,참여BJ,하트점수,기여도,기타\n';
  for (let i = 0; bytes < LARGE_BYTES; i++) {
    const day = String(1 + (i % 28)).padStart(2, '0');
    const minute = String(i % 60).padStart(2, '0');
    piece += `2026-03-${day} 21:${minute}:00,fan${i % 20000}(후원자${i % 20000}),${100 + (i % 50) * 10},비제이${i % 300},0,0,\n`;
    largeRows++;
    if (piece.length > 1 << 20) {
      bytes += (await handle.write(piece)).bytesWritten;
      piece = '';
    }
  }
  if (piece) await handle.write(piece);
  await handle.close();
}

before(async () => {
  dir = await mkdtemp(path.join(tmpdir(), 'moasem-large-'));
  large = path.join(dir, '큰파일_30MB.csv');
  await writeLargeFile(large);
  server = await serve(await buildPages('large-drop', 'settle-dev'));
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  await server?.close();
  if (dir) await rm(dir, { recursive: true, force: true });
});

async function choose(page, buttonName, file) {
  const chooser = page.waitForEvent('filechooser');
  await page.getByRole('button', { name: buttonName, exact: true }).click();
  await (await chooser).setFiles(file);
}

describe('a 30 MB file', { timeout: TIMEOUT_MS }, () => {
  test('the page keeps drawing and shows the reading; the answers stay; a broken file after it keeps it', async () => {
    const context = await browser.newContext({ viewport: { width: 1440, height: 900 }, reducedMotion: 'reduce' });
    context.setDefaultTimeout(120_000);
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error));
    await page.goto(`${server.origin}/settle/dev/index.html`);
    await page.getByRole('button', { name: /^팬더티비/ }).click();
    await page.getByRole('heading', { name: '후원 파일을 올려 주세요' }).waitFor();
    await choose(page, '파일 선택', path.join(FIXTURES, '팬더티비_20260301.csv'));
    await page.getByText('자동 분석 완료 · 후원').waitFor();
    // An answer given before the large file: the season's name.
    await page.getByRole('button', { name: '다음', exact: true }).click();
    await page.getByRole('heading', { name: '시즌 이름을 정해 주세요' }).waitFor();
    const season = page.getByPlaceholder('예: 2026 가을 시즌 A팀');
    await season.fill('3월 시즌 A팀');
    await page.getByRole('button', { name: '이전', exact: true }).click();
    await page.getByRole('heading', { name: '후원 파일을 올려 주세요' }).waitFor();

    await page.evaluate(() => {
      const frames = [];
      const tick = (at) => {
        frames.push(at);
        if (!window.__stopFrames) requestAnimationFrame(tick);
      };
      window.__frames = frames;
      requestAnimationFrame(tick);
    });
    const started = await page.evaluate(() => performance.now());
    await choose(page, '다른 파일', large);
    // The reading shows while the worker reads.
    await page.getByText('자동 분석 중 · 파일 읽는 중').waitFor();
    await page.getByRole('progressbar', { name: '파일 읽는 중' }).waitFor();
    await screenshots(page, 'large-file-reading', [[1440, 900]]);
    const settled = page.getByText(`자동 분석 완료 · 후원 ${largeRows.toLocaleString('ko-KR')}건 · BJ 300명`);
    await settled.waitFor();
    const frames = await page.evaluate((from) => {
      window.__stopFrames = true;
      const during = window.__frames.filter((at) => at >= from);
      const gaps = during.slice(1).map((at, i) => at - during[i]);
      return { count: during.length, longest: gaps.length ? Math.max(...gaps) : null, ms: performance.now() - from };
    }, started);
    console.log(
      `# 30 MB (${largeRows} lines) picked → settled on screen in ${Math.round(frames.ms)} ms; ` +
        `${frames.count} frames meanwhile, longest gap ${Math.round(frames.longest ?? frames.ms)} ms`,
    );
    assert.ok(frames.count >= 10, `frames kept coming while the file was read (${frames.count})`);
    // A freeze is seconds without a frame; the figure itself is the benchmark's.
    assert.ok(frames.longest !== null && frames.longest < 3000, `the page froze for ${Math.round(frames.longest)} ms`);
    await page.locator('.file-name').getByText('큰파일_30MB.csv').waitFor();
    const side = page.getByRole('complementary');
    await side.getByText('3월 시즌 A팀').waitFor();

    await choose(page, '다른 파일', path.join(FIXTURES, '깨진엑셀.xlsx'));
    const failure = page.getByRole('alert').filter({ hasText: '파일을 읽지 못했어요' });
    await failure.getByText(/깨진엑셀\.xlsx: 엑셀 파일을 열지 못했어요/).waitFor();
    await page.locator('.file-name').getByText('큰파일_30MB.csv').waitFor();
    await settled.waitFor();
    await side.getByText('3월 시즌 A팀').waitFor();
    await screenshots(page, 'large-file-kept');
    assert.deepEqual(errors, []);
    await context.close();
  });
});
