// Pieces of the overview on the settlement screen's own page, by roles and
// visible texts: the ledger cross-check with its columns chosen by hand,
// "남은 이체" counting to its new value (at once under reduced motion), the
// confirmation page of an agency named like a broadcaster, where the focus
// goes after confirming, closing the detail and the export bar's link to the
// checks, and the banners with the payout off.

import assert from 'node:assert/strict';
import { mkdir, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { buildPages, launchChromium, repoRoot, serve } from './harness.mjs';

const ARTIFACTS = path.join(repoRoot, 'build/artifacts');
const FIXTURES = path.join(repoRoot, 'build/fixtures');
const TIMEOUT_MS = 120_000;
const HEADER = '후원시간,후원 아이디(닉네임),후원하트,참여BJ,하트점수,기여도,기타';

let server;
let browser;
let scratch;

before(async () => {
  const outDir = await buildPages('overview-pieces', 'settle-dev');
  server = await serve(outDir);
  browser = await launchChromium();
  await mkdir(ARTIFACTS, { recursive: true });
  scratch = await mkdtemp(path.join(tmpdir(), 'moasem-overview-pieces-'));
});

after(async () => {
  await browser?.close();
  await server?.close();
  if (scratch) await rm(scratch, { recursive: true, force: true });
});

/** A 팬더티비 donation history with `count` broadcasters (BJ01, BJ02, …). */
function pandaCsv(count) {
  const lines = [HEADER];
  for (let i = 1; i <= count; i++) {
    const bj = `BJ${String(i).padStart(2, '0')}`;
    lines.push(`2026-03-01 20:${String(i).padStart(2, '0')}:00,fan${i}(팬${i}),${1000 * i + 1},${bj},${1000 * i + 1},1,`);
  }
  return `${lines.join('\n')}\n`;
}

async function openScreen({ width = 1440, height = 900, reducedMotion = 'reduce' } = {}) {
  const context = await browser.newContext({ viewport: { width, height }, reducedMotion, acceptDownloads: true });
  context.setDefaultTimeout(15_000);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error));
  await page.goto(`${server.origin}/settle/dev/index.html`);
  await page.getByRole('heading', { name: '어느 플랫폼 방송을 정산할까요?' }).waitFor();
  return { page, context, errors };
}

/** Drops files ({name, bytes}) on the drop zone as the system would. */
async function dropFiles(page, files) {
  const list = files.map((f) => ({ name: f.name, base64: Buffer.from(f.bytes).toString('base64') }));
  await page.locator('.drop-zone').evaluate((element, entries) => {
    const transfer = new DataTransfer();
    for (const { name, base64 } of entries)
      transfer.items.add(new File([Uint8Array.from(atob(base64), (c) => c.charCodeAt(0))], name));
    element.dispatchEvent(new DragEvent('dragover', { dataTransfer: transfer, bubbles: true, cancelable: true }));
    element.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
  }, list);
}

/** Platform, file, season, code and a 60 % default rate, then the overview. */
async function toOverview(page, countOrFixtures) {
  await page.getByRole('button', { name: /^팬더티비/ }).click();
  await page.getByRole('heading', { name: '후원 파일을 올려 주세요' }).waitFor();
  const files =
    typeof countOrFixtures === 'number'
      ? [{ name: '3월_후원.csv', bytes: Buffer.from(pandaCsv(countOrFixtures), 'utf8') }]
      : await Promise.all(
          countOrFixtures.map(async (name) => ({ name, bytes: await readFile(path.join(FIXTURES, name)) })),
        );
  await dropFiles(page, files);
  await page.getByText('자동 분석 완료 · 후원').waitFor();
  await page.getByRole('button', { name: '다음', exact: true }).click();
  await page.getByRole('textbox', { name: '시즌 이름' }).fill('3월 시즌');
  await page.getByRole('button', { name: '다음', exact: true }).click();
  const rateQuestion = page.getByRole('heading', { name: '대부분의 BJ에게 몇 %를 주나요?' });
  for (let step = 0; step < 3 && !(await rateQuestion.isVisible()); step++) {
    const code = page.getByRole('button', { name: '60코드' });
    if (await code.isVisible()) await code.click();
    await page.getByRole('button', { name: '다음', exact: true }).click();
    await page.locator('#flow-question').waitFor();
  }
  await rateQuestion.waitFor();
  await page.getByRole('button', { name: '60%', exact: true }).click();
  await page.getByRole('button', { name: '한눈에 보기' }).first().click();
  await page.getByRole('heading', { name: '3월 시즌 회사 이익' }).waitFor();
}

const won = (n) => `${n < 0 ? '−' : ''}${Math.abs(n).toLocaleString('ko-KR')}원`;
const netOf = (page, name) =>
  page.evaluate((n) => window.settleController.state.payout.value.rows.find((r) => r.name === n).netPay, name);
const focusedText = (page) => page.evaluate(() => document.activeElement?.textContent ?? '');

async function shot(page, name) {
  await page.screenshot({ path: path.join(ARTIFACTS, `overview-pieces-${name}.png`), fullPage: false });
}

describe('overview pieces', { timeout: TIMEOUT_MS }, () => {
  for (const [width, height] of [
    [1440, 900],
    [1024, 640],
  ])
    test(`a ledger whose headers name nothing: the columns are chosen by hand (${width} × ${height})`, async () => {
      const { page, context, errors } = await openScreen({ width, height });
      await toOverview(page, 3);
      const nets = await Promise.all(['BJ01', 'BJ02', 'BJ03'].map((n) => netOf(page, n)));
      // BJ01 agrees, BJ02 is 2 won off, BJ03 1 won (rounding); headers the engine cannot read.
      const ledger = path.join(scratch, `내장부_${width}.csv`);
      await writeFile(
        ledger,
        `날짜,누구,얼마\n3/1,BJ01,${nets[0]}\n3/1,BJ02,${nets[1] + 2}\n3/1,[실장]BJ03,${nets[2] + 1}\n`,
      );
      await page.getByRole('button', { name: '내 파일 골라 비교하기' }).click();
      const sheet = page.getByRole('dialog', { name: '직접 체크한 파일과 비교해 보기' });
      const chooser = page.waitForEvent('filechooser');
      await sheet.getByRole('button', { name: '내 파일 고르기' }).click();
      await (await chooser).setFiles(ledger);
      await sheet.getByText('이름 칸을 골라 주세요.', { exact: true }).waitFor();
      // Nothing compared yet: no result, no workbook; the mapping starts open.
      assert.equal(await sheet.getByRole('button', { name: '대조표 엑셀 받기' }).count(), 0);
      await sheet.getByRole('button', { name: '내 파일 고르기' }).waitFor();
      assert.equal(await sheet.getByText('칸 고르기', { exact: true }).isVisible(), true);
      const nameColumn = sheet.getByRole('combobox', { name: '이름 칸' });
      assert.deepEqual(await nameColumn.locator('option').allTextContents(), ['안 맞춤', '날짜', '누구', '얼마']);
      await nameColumn.selectOption({ label: '누구' });
      await sheet.getByText('맞춰 볼 금액 칸을 하나 이상 골라 주세요.', { exact: true }).waitFor();
      await sheet.getByRole('combobox', { name: '앱 「실이체액」과 맞출 칸' }).selectOption({ label: '얼마' });
      await sheet.getByText('칸: 이름 「누구」 · 실이체액 「얼마」 · 바꾸기', { exact: true }).waitFor();
      await sheet.getByText('일치 1 · 1원 차이 1 · 다름 1 · 실이체액 차이 합 +2', { exact: true }).waitFor();
      const lines = sheet.getByRole('listitem').filter({ hasText: '실이체액 · 앱' });
      await lines.filter({ hasText: 'BJ02' }).getByText(`실이체액 · 앱 ${nets[1].toLocaleString('ko-KR')} · 내 파일 ${(nets[1] + 2).toLocaleString('ko-KR')} · 차이 +2원`).waitFor();
      await lines.filter({ hasText: 'BJ03 ← [실장]BJ03' }).getByText('1원 차이').waitFor();
      await sheet.getByRole('combobox', { name: '앱 「원천징수」와 맞출 칸' }).waitFor();
      await shot(page, `cross-check-mapping-${width}`);
      await sheet.getByRole('button', { name: '대조표 엑셀 받기' }).scrollIntoViewIfNeeded();
      await shot(page, `cross-check-lines-${width}`);
      const saved = page.waitForEvent('download');
      await sheet.getByRole('button', { name: '대조표 엑셀 받기' }).click();
      assert.equal((await saved).suggestedFilename(), '정산대조표_3월_시즌.xlsx');
      await sheet.getByText('대조표를 저장했어요.').waitFor();
      await page.keyboard.press('Escape');
      await sheet.waitFor({ state: 'detached' });
      // The settlement changes: the same columns are compared again when the sheet opens.
      await page.getByRole('textbox', { name: 'BJ01 지급률 (BJ별 지급 표)' }).fill('50');
      await page.waitForFunction((before) => {
        const row = window.settleController.state.payout.value.rows.find((r) => r.name === 'BJ01');
        return row.netPay !== before;
      }, nets[0]);
      await page.getByRole('button', { name: '내 파일 골라 비교하기' }).click();
      await sheet.getByText(/^1원 차이 1 · 다름 2 · 실이체액 차이 합 /).waitFor();
      await sheet.getByText('칸: 이름 「누구」 · 실이체액 「얼마」 · 바꾸기', { exact: true }).waitFor();
      assert.deepEqual(errors, []);
      await context.close();
    });

  test('"남은 이체" counts to its new value, and at once under reduced motion', async () => {
    for (const reducedMotion of ['no-preference', 'reduce']) {
      const { page, context, errors } = await openScreen({ reducedMotion });
      await toOverview(page, 3);
      const list = page.getByRole('region', { name: /^이체 목록 \d+곳$/ });
      const start = await page.evaluate(() =>
        window.settleController.state.payout.value.recipients.reduce((sum, r) => sum + Math.max(0, r.transferKrw), 0),
      );
      await list.getByText(`이체 완료 0/3곳 · 남은 이체 ${won(start)}`, { exact: true }).waitFor();
      const counted = () => page.waitForFunction(() => !document.querySelector('.transfer-progress .transfer-remaining'));
      await counted();
      // Every amount the line shows on its way.
      await page.evaluate(() => {
        window.__shown = [];
        const line = document.querySelector('.transfer-progress');
        new MutationObserver(() => {
          const amount = line.querySelector('.transfer-remaining');
          if (amount) window.__shown.push(amount.textContent);
        }).observe(line, { subtree: true, childList: true, characterData: true });

      });
      const paid = await page.evaluate(
        () => window.settleController.state.payout.value.recipients.find((r) => r.name === 'BJ03').transferKrw,
      );
      await list.getByRole('button', { name: 'BJ03 이체 완료' }).click();
      const end = start - paid;
      await list
        .getByText(`이체 완료 1/3곳 · 남은 이체 ${won(end)} · 다시 받는 대량이체 파일에는 남은 곳만 들어가요`, {
          exact: true,
        })
        .waitFor();
      // The sentence read out is the final one at once; the shown amount ends on it too.
      await counted();
      const shown = (await page.evaluate(() => window.__shown)).map((t) => Number(t.replace(/[^\d]/g, '')));
      if (reducedMotion === 'reduce') assert.deepEqual(shown, [], 'no counting under reduced motion');
      else {
        assert.ok(shown.length >= 3, `counted in ${shown.length} frames`);
        assert.ok(
          shown.some((n) => n < start && n > end),
          'amounts in between',
        );
        assert.ok(
          shown.every((n, i) => n <= start && n >= end && (i === 0 || n <= shown[i - 1])),
          `from the old amount down to the new one: ${start} ${end} ${shown.join(' ')}`,
        );
      }
      assert.deepEqual(errors, []);
      await context.close();
    }
  });

  test('an agency named like a broadcaster: each transfer row saves its own confirmation page', async () => {
    const { page, context, errors } = await openScreen({ width: 1024, height: 640 });
    await toOverview(page, 3);
    await page.evaluate(async () => {
      const c = window.settleController;
      await c.setSeasonConfig({
        agencies: [{ name: 'BJ01', feePct: 10, taxMode: 'none', account: '', bizNo: '' }],
      });
      await c.setRule('BJ02', { agency: 'BJ01' });
    });
    const list = page.getByRole('region', { name: /^이체 목록 \d+곳$/ });
    const agencyRow = list.getByRole('listitem').filter({ has: page.getByText('엔터', { exact: true }) });
    await agencyRow.getByText(/^BJ02 · 엔터피/).waitFor();
    const personRow = list
      .getByRole('listitem')
      .filter({ hasText: 'BJ01' })
      .filter({ hasNot: page.getByText('엔터', { exact: true }) });
    // The two rows' controls have distinct accessible names.
    for (const [row, label, hasMember] of [
      [agencyRow, '엔터 BJ01', true],
      [personRow, 'BJ01', false],
    ]) {
      const download = page.waitForEvent('download');
      await list.getByRole('button', { name: `${label} 확인용 페이지`, exact: true }).click();
      await row.getByRole('button', { name: `${label} 이체 완료`, exact: true }).waitFor();
      const file = await download;
      assert.equal(file.suggestedFilename(), 'BJ01_정산서.html');
      const html = await readFile(await file.path(), 'utf8');
      assert.equal(html.includes('BJ02'), hasMember, hasMember ? 'the agency page lists its member' : "the person's own page");
    }
    // The agency row prints its statement.
    await agencyRow.getByRole('button', { name: '엔터 BJ01 정산서 인쇄' }).waitFor();
    await agencyRow.scrollIntoViewIfNeeded();
    await shot(page, 'agency-row-1024');
    assert.equal(await list.getByRole('button', { name: /정산서 인쇄$/ }).count(), 1);
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('the list form names the agency (paid through it or not registered) and the remark', async () => {
    const { page, context, errors } = await openScreen({ width: 1280, height: 800 });
    await toOverview(page, 3);
    await page.evaluate(async () => {
      const c = window.settleController;
      await c.setSeasonConfig({ agencies: [{ name: '스타엔터', feePct: 10, taxMode: 'none', account: '', bizNo: '' }] });
      await c.setRule('BJ02', { agency: '스타엔터' });
      await c.setRule('BJ03', { agency: '없는엔터', note: '9월분 보류 요청' });
    });
    const list = page.getByRole('region', { name: /^BJ별 지급 \d+명$/ });
    const row = (name) => list.getByRole('listitem').filter({ hasText: new RegExp(`^${name}`) });
    await row('BJ03').getByText('비고 · 9월분 보류 요청', { exact: true }).waitFor();
    await row('BJ02').getByText('스타엔터로 모아 보냄', { exact: true }).waitFor();
    assert.match(await row('BJ02').getByText('스타엔터', { exact: true }).getAttribute('class'), /badge-agency-via/);
    assert.match(await row('BJ03').getByText('없는엔터', { exact: true }).getAttribute('class'), /badge-agency-unregistered/);
    await list.getByText('BJ를 누르면 지급률 · 세금 · 엔터를 바꿀 수 있어요').scrollIntoViewIfNeeded();
    await shot(page, 'list-1280');
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('with the payout off the verification banners stay above the preview', async () => {
    const { page, context, errors } = await openScreen({ width: 1024, height: 640 });
    await toOverview(page, ['3회차_후원내역.csv', '3회차_중간저장.csv']);
    const banner = page.getByText(/^3회차: \d+건 · [\d,]+원이 모두 「3회차」에 들어 있어요\./);
    await banner.waitFor();
    await page.getByRole('button', { name: '지급 계산 끄기 (후원 집계만 받기)' }).click();
    await page.getByRole('heading', { name: /^미리보기 · 그룹별/ }).waitFor();
    await banner.waitFor();
    await page.getByRole('heading', { name: /^미리보기 · 그룹별/ }).scrollIntoViewIfNeeded();
    await shot(page, 'payout-off-1024');
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('the focus: after confirming, after the detail sheet, and from the export bar to the checks', async () => {
    const { page, context, errors } = await openScreen();
    await toOverview(page, 3);
    // "확인 필요 {n}건" on the export bar takes the user to the check list.
    const checks = page.getByRole('heading', { name: /^확인이 필요해요 \d+건$/ });
    const count = (await checks.textContent()).match(/(\d+)건/)[1];
    const bar = page.getByRole('region', { name: '받을 파일' });
    await bar.scrollIntoViewIfNeeded();
    await shot(page, 'export-bar-1440');
    await bar.getByRole('button', { name: `확인 필요 ${count}건` }).click();
    await page.waitForFunction(() => document.activeElement?.id === 'overview-checks-title');
    // The detail: the previous and next buttons move; closing focuses the name shown last.
    const [first, second] = await page.evaluate(() => window.settleController.state.payout.value.rows.map((r) => r.name));
    const broadcasters = page.getByRole('region', { name: /^BJ별 지급 \d+명$/ });
    await broadcasters.getByRole('button', { name: first, exact: true }).click();
    const detail = page.getByRole('dialog', { name: first });
    await detail.getByText('로그인 전이라 저장하지 않아요. 창을 닫으면 입력한 내용이 사라져요').waitFor();
    await detail.getByRole('button', { name: '이 지급 명세 인쇄 · PDF' }).waitFor();
    await detail.getByRole('button', { name: '다음 BJ' }).click();
    const next = page.getByRole('dialog', { name: second });
    await next.getByText('2 / 3', { exact: true }).waitFor();
    await shot(page, 'detail-1440');
    await next.getByRole('button', { name: 'BJ 목록으로' }).click();
    await next.waitFor({ state: 'detached' });
    await page.waitForFunction((name) => document.activeElement?.textContent === name, second);
    // Confirming: "이체 목록으로" takes the focus.
    const confirm = page.getByRole('region', { name: '시즌 확정' });
    await confirm.getByRole('button', { name: '이 시즌 확정' }).click();
    await confirm.getByRole('button', { name: '이체 목록으로' }).waitFor();
    await page.waitForFunction(() => document.activeElement?.textContent === '이체 목록으로');
    assert.equal(await focusedText(page), '이체 목록으로');
    assert.deepEqual(errors, []);
    await context.close();
  });
});
