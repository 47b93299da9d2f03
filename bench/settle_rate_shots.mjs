// Screenshots of the overview with 300 broadcasters (the broadcaster table
// or list, the transfer list) at 1440 × 900 and 1024 × 640, after a rate
// edit and a scroll, into build/artifacts. Run after the build:
//   node bench/settle_rate_shots.mjs

import { mkdir, mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { buildPages, launchChromium, repoRoot, serve } from '../tests/browser/harness.mjs';

const out = path.join(repoRoot, 'build/artifacts');
await mkdir(out, { recursive: true });
const dir = await mkdtemp(path.join(tmpdir(), 'moasem-shots-'));
const lines = ['후원시간,후원 아이디(닉네임),후원하트,참여BJ,하트점수,기여도,기타'];
for (let i = 0; i < 6000; i++) lines.push(`2026-03-01 20:${String(i % 60).padStart(2, '0')}:00,fan${i}(팬${i}),${100 + (i % 9) * 10},비제이${i % 300},0,0,`);
const csv = lines.join('\n');
await writeFile(path.join(dir, 'many.csv'), csv);

const server = await serve(await buildPages('settle-shots', 'settle-dev'));
const browser = await launchChromium();
for (const [width, height] of [
  [1440, 900],
  [1024, 640],
]) {
  const context = await browser.newContext({ viewport: { width, height }, reducedMotion: 'reduce', locale: 'ko-KR' });
  const page = await context.newPage();
  await page.goto(`${server.origin}/settle/dev/index.html`);
  await page.getByRole('button', { name: /^팬더티비/ }).click();
  await page.getByRole('heading', { name: '후원 파일을 올려 주세요' }).waitFor();
  await page.locator('.drop-zone').evaluate((element, data) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([data], 'many.csv'));
    element.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
  }, csv);
  await page.getByText('자동 분석 완료').first().waitFor();
  await page.getByRole('button', { name: '한눈에 보기' }).first().click();
  await page.locator('.transfer-total').waitFor();
  // On a wide window the default rate's row is open in the side list; else its fix opens it.
  if (!(await page.locator('#side-editor-rate input').count()))
    await page.locator('.settle-main').getByRole('button', { name: '정하기' }).first().click();
  await page.locator('#side-editor-rate input').fill('45');
  await page.waitForTimeout(600);
  await page.locator('#broadcasters-title').scrollIntoViewIfNeeded();
  await page.waitForTimeout(300);
  await page.screenshot({ path: path.join(out, `rate-edit-broadcasters-${width}.png`) });
  await page.locator('#broadcasters-title').evaluate((e) => e.closest('section').querySelector('tbody tr:nth-child(150), li:nth-child(150)')?.scrollIntoView());
  await page.waitForTimeout(300);
  await page.screenshot({ path: path.join(out, `rate-edit-broadcasters-middle-${width}.png`) });
  await page.locator('#transfer-list-title').scrollIntoViewIfNeeded();
  await page.waitForTimeout(300);
  await page.screenshot({ path: path.join(out, `rate-edit-transfers-${width}.png`) });
  await context.close();
}
await browser.close();
await server.close();
await rm(dir, { recursive: true, force: true });
console.log(`screenshots in ${out}`);
