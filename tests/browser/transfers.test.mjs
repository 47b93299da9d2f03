// The transfer list and the broadcaster detail on the settlement screen's own
// page (settle/dev) with the engine session in its worker: marks, holds,
// returned transfers, a changed rate, the explanation sheet and the saves,
// by roles and visible texts.

import assert from 'node:assert/strict';
import { mkdir, readFile } from 'node:fs/promises';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { buildPages, installFakeIpc, launchChromium, repoRoot, serve } from './harness.mjs';

const FIXTURES = path.join(repoRoot, 'build/fixtures');
const ARTIFACTS = path.join(repoRoot, 'build/artifacts');
const TIMEOUT_MS = 120_000;

let server;
let browser;

before(async () => {
  const outDir = await buildPages('settle-transfers', 'settle-dev');
  server = await serve(outDir);
  browser = await launchChromium();
  await mkdir(ARTIFACTS, { recursive: true });
});

after(async () => {
  await browser?.close();
  await server?.close();
});

const HEADER = '후원시간,후원 아이디(닉네임),후원하트,참여BJ,하트점수,기여도,기타';
const CREW = ['별빛', '바다', '햇살', '구름'];
/** A round of four broadcasters, each with a few donations of its own size. */
function roundFile(round) {
  const lines = [HEADER];
  CREW.forEach((bj, b) => {
    for (let d = 0; d < 3; d++)
      lines.push(
        `2026-03-0${round} 20:${b}${d}:00,fan${b}${d}(팬${b}${d}),${(b + 1) * 1000 + d * 100 + round * 10},${bj},0,0,`,
      );
  });
  return { name: `${round}회차_후원내역.csv`, base64: Buffer.from(lines.join('\n')).toString('base64') };
}

async function dropFiles(page, names) {
  const files = await Promise.all(
    names.map(async (name) =>
      typeof name === 'string'
        ? { name, base64: (await readFile(path.join(FIXTURES, name))).toString('base64') }
        : name,
    ),
  );
  await page.locator('.drop-zone').evaluate((element, list) => {
    const transfer = new DataTransfer();
    for (const { name, base64 } of list) {
      const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      transfer.items.add(new File([bytes], name));
    }
    element.dispatchEvent(new DragEvent('dragover', { dataTransfer: transfer, bubbles: true, cancelable: true }));
    element.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
  }, files);
}

/** From the platform question to the overview with two rounds at a 60 % rate. */
async function openOverview({ width = 1440, height = 900, desktop = false } = {}) {
  const context = await browser.newContext({
    viewport: { width, height },
    reducedMotion: 'reduce',
    acceptDownloads: true,
  });
  context.setDefaultTimeout(15_000);
  if (desktop) await context.addInitScript(installFakeIpc);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error));
  await page.goto(`${server.origin}/settle/dev/index.html`);
  await page.getByRole('button', { name: /^팬더티비/ }).click();
  await page.getByRole('heading', { name: '후원 파일을 올려 주세요' }).waitFor();
  await dropFiles(page, [roundFile(3), roundFile(4)]);
  await page.getByText('자동 분석 완료 · 후원').waitFor();
  for (let i = 0; i < 3; i++) await page.getByRole('button', { name: '다음', exact: true }).click();
  await page.getByRole('heading', { name: '대부분의 BJ에게 몇 %를 주나요?' }).waitFor();
  await page.getByRole('button', { name: '60%', exact: true }).click();
  await page.getByRole('button', { name: '한눈에 보기' }).first().click();
  await page.getByRole('heading', { name: '한눈에 보기' }).waitFor();
  const list = page.getByRole('region', { name: /^이체 목록 \d+곳$/ });
  await list.waitFor();
  return { page, context, errors, list };
}

async function rowNames(list) {
  return list.locator('.transfer-row .transfer-name').allTextContents();
}

function row(list, name) {
  return list
    .locator('.transfer-row')
    .filter({ has: list.page().locator('.transfer-name', { hasText: new RegExp(`^${name}$`) }) });
}

async function shot(page, name) {
  await page.screenshot({ path: path.join(ARTIFACTS, `transfers-${name}.png`), fullPage: false });
}

describe('transfer list and broadcaster detail', { timeout: TIMEOUT_MS }, () => {
  test('two marked paid, a rate changed: "금액 바뀜" and "다시 표시"; a hold leaves the progress; a return is sent again', async () => {
    const { page, context, errors, list } = await openOverview();
    const names = await rowNames(list);
    assert.ok(names.length >= 3, `recipients: ${names.join(', ')}`);
    const [first, second, third] = names;
    const total = names.length;
    await list.getByText(new RegExp(`^이체 완료 0/${total}곳 · 남은 이체 [\\d,]+원`)).waitFor();

    await list.getByRole('button', { name: `${first} 이체 완료`, exact: true }).click();
    await list.getByRole('button', { name: `${second} 이체 완료`, exact: true }).click();
    await row(list, first)
      .getByText(/^이체 완료 · \d+\/\d+$/)
      .waitFor();
    await row(list, second)
      .getByText(/^이체 완료 · \d+\/\d+$/)
      .waitFor();
    await list.getByText(new RegExp(`^이체 완료 2/${total}곳 · `)).waitFor();
    const before = await row(list, first).locator('.transfer-amount').textContent();
    await shot(page, 'marked-1440');

    // The first broadcaster's rate goes up in its detail sheet.
    await list.getByRole('button', { name: first, exact: true }).click();
    const sheet = page.getByRole('dialog', { name: first });
    await sheet.getByText('실제 이체할 금액').waitFor();
    await sheet.getByRole('heading', { name: '이렇게 계산했어요' }).waitFor();
    await shot(page, 'detail-1440');
    await sheet.getByRole('textbox', { name: '지급률' }).fill('70');
    await sheet.getByText('이 BJ만 따로 정한 지급률이에요').waitFor();
    await sheet.getByRole('button', { name: 'BJ 목록으로' }).click();
    await sheet.waitFor({ state: 'detached' });

    await row(list, first).getByText(`금액 바뀜 · 표시 때 ${before}`).waitFor();
    await list.getByText('표시한 뒤 금액이 바뀐 곳 1곳', { exact: false }).waitFor();
    await list.getByRole('button', { name: `${first} 다시 표시`, exact: true }).click();
    await row(list, first)
      .getByText(/^이체 완료 · /)
      .waitFor();
    assert.notEqual(await row(list, first).locator('.transfer-amount').textContent(), before);

    // A hold: no paid button, out of the progress, noted above the rows.
    await list.getByRole('button', { name: `${third} 보류`, exact: true }).click();
    await list.getByRole('combobox', { name: `${third} 보류 이유` }).selectOption('예금주 다름');
    await list.getByRole('button', { name: `${third} 보류하기` }).click();
    await row(list, third).getByText('보류 · 예금주 다름').waitFor();
    await list.getByText(/^지급 보류 1곳 · [\d,]+원 \(은행 대량이체 파일에서 뺐어요\)$/).waitFor();
    assert.equal(await list.getByRole('button', { name: `${third} 이체 완료`, exact: true }).count(), 0);
    const progress = total - 1 === 2 ? `${total - 1}곳 모두 이체 완료로 표시했어요` : `이체 완료 2/${total - 1}곳`;
    await list.getByText(progress, { exact: false }).waitFor();

    // The second transfer came back, is in the re-transfer file, and is sent again.
    await list.getByRole('button', { name: `${second} 돌아왔어요`, exact: true }).click();
    await row(list, second)
      .getByText(/^돌아옴 · /)
      .waitFor();
    const download = page.waitForEvent('download');
    await list.getByRole('button', { name: '돌아온 곳만 재이체 파일 받기' }).click();
    assert.match((await download).suggestedFilename(), /_재이체\.xlsx$/);
    await list.getByText('돌아온 1곳만 담은 재이체 파일을 저장했어요').waitFor();
    await shot(page, 'returned-1440');
    await list.getByRole('button', { name: `${second} 다시 보냈어요`, exact: true }).click();
    await row(list, second)
      .getByText(/^이체 완료 · /)
      .waitFor();
    assert.deepEqual(errors, []);
    await context.close();
  });

  test("the explanation traces the transfer; the detail moves between broadcasters; the window's smallest size", async () => {
    const { page, context, errors, list } = await openOverview({ width: 1024, height: 640 });
    const [first] = await rowNames(list);
    await shot(page, 'list-1024');
    await list.getByRole('button', { name: new RegExp(`^${first} 이체액 .+ 계산 보기$`) }).click();
    const sheet = page.getByRole('dialog', { name: `${first} 이체액 계산` });
    await sheet.getByText('이 기기에서 계산한 값이에요. 위 줄을 차례로 더하고 빼면 이체액이 돼요.').waitFor();
    await sheet.getByText('후원 수익').waitFor();
    await sheet.getByText(/가장 크게 빠졌어요\.$|그대로 보내요\.$/).waitFor();
    await shot(page, 'explanation-1024');
    await page.keyboard.press('Escape');
    await sheet.waitFor({ state: 'detached' });

    await list.getByRole('button', { name: first, exact: true }).click();
    const detail = page.getByRole('dialog', { name: first });
    await detail.getByText(/^1 \/ \d+$/).waitFor();
    assert.equal(await detail.getByRole('button', { name: '이전 BJ' }).isDisabled(), true);
    await shot(page, 'detail-1024');
    await detail.getByRole('button', { name: '다음 BJ' }).click();
    await page
      .getByRole('dialog')
      .getByText(/^2 \/ \d+$/)
      .waitFor();
    assert.equal(await page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth), true);
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('a save dialog closed in the desktop host: "저장을 취소했어요"', async () => {
    const { page, context, errors, list } = await openOverview({ desktop: true });
    const [first] = await rowNames(list);
    await page.evaluate(() => (window.ipcResponses.dialog_save = null));
    await list.getByRole('button', { name: `${first} 확인용 페이지` }).click();
    await row(list, first).getByText('저장을 취소했어요').waitFor();
    await page.evaluate(() => (window.ipcResponses.dialog_save = '/tmp/page.html'));
    await list.getByRole('button', { name: `${first} 확인용 페이지` }).click();
    await row(list, first)
      .getByText('확인용 페이지를 저장했어요. 메신저로 보내면 받는 분이 휴대폰에서 바로 열어요')
      .waitFor();
    const written = await page.evaluate(() => window.ipcCalls.filter((c) => c.command === 'fs_write_file').length);
    assert.equal(written, 1);
    assert.deepEqual(errors, []);
    await context.close();
  });
  test("the detail's payee account: the account editor, its bank list and hint from the engine", async () => {
    const { page, context, errors, list } = await openOverview();
    const [first] = await rowNames(list);
    await list.getByRole('button', { name: first, exact: true }).click();
    const sheet = page.getByRole('dialog', { name: first });
    await sheet.getByRole('combobox', { name: `${first} 은행` }).selectOption('토스뱅크');
    await sheet.getByText('토스뱅크 · 은행 코드 092').waitFor();
    await sheet.getByRole('textbox', { name: `${first} 계좌번호` }).fill('1000-1234-56');
    await sheet.getByRole('textbox', { name: `${first} 예금주` }).fill('김하나');
    await page.waitForFunction(
      (name) =>
        window.settleController.state.payoutState.value.rules[name]?.account === '토스뱅크 · 1000-1234-56 · 김하나',
      first,
    );
    await sheet.getByRole('textbox', { name: `${first} 계좌번호` }).fill('1000-12');
    await sheet.getByRole('textbox', { name: `${first} 예금주` }).focus();
    await sheet.getByText('계좌번호가 6자리예요. 은행 계좌번호는 보통 10~14자리예요').waitFor();
    assert.deepEqual(errors, []);
    await context.close();
  });
});
