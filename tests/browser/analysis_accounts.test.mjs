// The 고급 분석 tab and the bulk account sheet on the settlement screen's own
// page (settle/dev), with the engine session in its worker: by roles and
// visible texts, as a person uses them.

import assert from 'node:assert/strict';
import { mkdir, readFile } from 'node:fs/promises';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { buildPages, launchChromium, repoRoot, serve } from './harness.mjs';

const FIXTURES = path.join(repoRoot, 'build/fixtures');
const ARTIFACTS = path.join(repoRoot, 'build/artifacts');
const TIMEOUT_MS = 90_000;

let server;
let browser;

before(async () => {
  const outDir = await buildPages('analysis-accounts', 'settle-dev');
  server = await serve(outDir);
  browser = await launchChromium();
  await mkdir(ARTIFACTS, { recursive: true });
});

after(async () => {
  await browser?.close();
  await server?.close();
});

function summary(profitKrw, companyReceiptKrw) {
  return {
    platform: 'panda',
    revenueGrossKrw: companyReceiptKrw * 2,
    companyReceiptKrw,
    payoutKrw: companyReceiptKrw - profitKrw,
    agencyFeeKrw: 0,
    expenseKrw: 0,
    profitKrw,
    bjCount: 2,
  };
}

const row = (netPay, ratePct = 60) => ({ ratePct, taxMode: 'withholding33', payee: '', netPay });

/** Two confirmed seasons of 팬더티비 before this one. */
const FINALS = {
  '1기': { season: '1기', on: '2026-01-31', rows: { 별빛: row(40_000), 바다: row(90_000, 50) }, transfers: {}, transferTotal: 0, summary: summary(120_000, 400_000) },
  '2기': { season: '2기', on: '2026-02-27', rows: { 별빛: row(55_000), 바다: row(90_000, 50) }, transfers: {}, transferTotal: 0, summary: summary(-30_000, 300_000) },
};

async function openPage(view, { width = 1440, height = 900 } = {}) {
  const context = await browser.newContext({ viewport: { width, height }, reducedMotion: 'reduce', locale: 'ko-KR' });
  context.setDefaultTimeout(15_000);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error));
  await page.goto(`${server.origin}/settle/dev/index.html?view=${view}`);
  return { page, context, errors };
}

/** The saved 팬더티비 state (with finals when given) and a round file, as a workspace would hold them. */
async function loadSeason(page, finals) {
  const state = JSON.parse(await readFile(path.join(FIXTURES, 'state_panda.json'), 'utf8'));
  if (finals) state.finals = finals;
  const base64 = (await readFile(path.join(FIXTURES, '3회차_후원내역.csv'))).toString('base64');
  await page.evaluate(
    async ({ text, base64 }) => {
      const c = window.settleController;
      await c.started;
      await c.switchWorkspace('main', text);
      const bytes = Uint8Array.from(atob(base64), (ch) => ch.charCodeAt(0));
      await c.acceptFiles([{ name: '3회차_후원내역.csv', bytes }]);
      await c.settled();
    },
    { text: JSON.stringify(state), base64 },
  );
}

const rules = (page) => page.evaluate(() => window.settleController.state.payoutState.value);

async function shot(page, name) {
  await page.screenshot({ path: path.join(ARTIFACTS, `${name}.png`), fullPage: false });
}

describe('bulk account input', { timeout: TIMEOUT_MS }, () => {
  test('a pasted block with odd separators, blank lines, unknown banks and a name twice: warnings first, written only on 넣기', async () => {
    const { page, context, errors } = await openPage('accounts');
    await loadSeason(page);
    await page.getByRole('button', { name: '계좌 한 번에 넣기' }).click();
    const sheet = page.getByRole('dialog', { name: '계좌 한 번에 넣기' });
    await sheet.getByText('칸을 골라 복사해 붙여넣어요').waitFor();
    assert.equal(await sheet.getByRole('button', { name: '넣을 줄이 없어요' }).isDisabled(), true);

    const block = [
      '별빛\t신한은행\t110-123-456789\t김별빛',
      '',
      '바다   카카오뱅크 3333-01-1234567 이바다',
      '하늘엔터, 우리, 1002-123-456789, 하늘엔터, 123-45-67890',
      '없는사람\t국민\t123456-01-111111\t누구',
      '   ',
      '바다\t없는은행\t123-456-789012\t이바다',
      '단장\t아무말',
    ].join('\r\n');
    await sheet.getByRole('textbox', { name: '붙여넣을 계좌' }).fill(block);
    await sheet.getByText('새로 넣기 2 · 바꾸기 1 · 그대로 1 · 이름 없음 1 · 읽지 못함 1').waitFor();
    await sheet.getByText('이 시즌 BJ · 엔터에 이 이름이 없어요 (5째 줄)').waitFor();
    await sheet.getByText('은행 · 계좌번호를 읽지 못했어요 (8째 줄)').waitFor();
    await sheet.getByText('은행 이름을 알아보지 못했어요: 없는은행. 은행 코드 칸이 비어요').waitFor();
    await sheet.getByText('지금: 국민은행 · 123456-01-234567 · 하늘엔터').waitFor();
    await sheet.getByText('엔터', { exact: true }).waitFor();
    // Nothing is written yet.
    let state = await rules(page);
    assert.equal(state.rules['바다']?.account ?? '', '');
    assert.equal(state.config.agencies[0].account, '국민은행 · 123456-01-234567 · 하늘엔터');
    await shot(page, 'bulk-accounts-1440');

    await sheet.getByRole('button', { name: '2곳 넣기' }).click();
    await sheet.getByText('2곳에 넣었어요. 이체 목록에서 확인해 주세요.').waitFor();
    assert.equal(await sheet.getByRole('textbox', { name: '붙여넣을 계좌' }).inputValue(), '');
    state = await rules(page);
    assert.equal(state.rules['바다'].account, '없는은행 · 123-456-789012 · 이바다'); // the later line of the two
    assert.equal(state.rules['별빛'].account, '신한은행 · 110-123-456789 · 김별빛');
    assert.equal(state.config.agencies[0].account, '우리 · 1002-123-456789 · 하늘엔터');
    assert.equal(state.config.agencies[0].bizNo, '123-45-67890');
    await shot(page, 'bulk-accounts-applied-1440');

    // Closing empties the sheet.
    await page.keyboard.press('Escape');
    await page.getByRole('button', { name: '계좌 한 번에 넣기' }).click();
    await sheet.getByRole('button', { name: '넣을 줄이 없어요' }).waitFor();
    assert.equal(await sheet.getByText('곳에 넣었어요').count(), 0);
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('opened from the transfer list: the missing account goes in and the list shows it', async () => {
    const { page, context, errors } = await openPage('');
    await loadSeason(page);
    await page.getByRole('button', { name: '한눈에 보기' }).first().click();
    const list = page.getByRole('region', { name: /^이체 목록 \d+곳$/ });
    await list.waitFor();
    await list.getByRole('button', { name: '엑셀에서 계좌 한 번에 넣기' }).click();
    const sheet = page.getByRole('dialog', { name: '계좌 한 번에 넣기' });
    await sheet.getByRole('textbox', { name: '붙여넣을 계좌' }).fill('진행자\t카카오뱅크\t3333-01-1234567\t이진행');
    await sheet.getByText('새로 넣기 1', { exact: true }).waitFor();
    await sheet.getByRole('button', { name: '1곳 넣기' }).click();
    await sheet.getByText('1곳에 넣었어요. 이체 목록에서 확인해 주세요.').waitFor();
    await sheet.getByRole('button', { name: '닫기' }).click();
    // The MC had no account: the transfer list shows the one just written.
    await list.getByText('카카오뱅크 · 3333-01-1234567 · 이진행', { exact: false }).first().waitFor();
    assert.equal(await list.getByText('계좌 미입력', { exact: true }).count(), 0);
    await shot(page, 'bulk-accounts-transfer-list-1440');
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('the sheet at 1024 × 640', async () => {
    const { page, context, errors } = await openPage('accounts', { width: 1024, height: 640 });
    await loadSeason(page);
    await page.getByRole('button', { name: '계좌 한 번에 넣기' }).click();
    const sheet = page.getByRole('dialog', { name: '계좌 한 번에 넣기' });
    await sheet.getByRole('textbox', { name: '붙여넣을 계좌' }).fill('바다\t토스뱅크\t1000-1234-5678\t이바다\n없는사람 국민 1234-5678');
    await sheet.getByText('새로 넣기 1 · 이름 없음 1').waitFor();
    await shot(page, 'bulk-accounts-1024');
    assert.deepEqual(errors, []);
    await context.close();
  });
});

describe('advanced analysis', { timeout: TIMEOUT_MS }, () => {
  test('two confirmed seasons: the chart, the comparison, the company costs and the donations', async () => {
    const { page, context, errors } = await openPage('analysis');
    await page.getByRole('heading', { name: '고급 분석' }).waitFor();
    await page.getByText('시즌을 확정하면 여기에 쌓여요.', { exact: false }).waitFor();
    await page.getByText('이 파일의 후원 분포 · 상위 후원자는 「정산」 탭에서 후원 파일을 불러오면 보여요.').waitFor();

    await loadSeason(page, FINALS);
    await page.getByRole('heading', { name: '시즌별 이익 추이' }).waitFor();
    const bars = page.getByRole('group', { name: '기본 시즌별 이익 막대' }).getByRole('img');
    assert.equal(await bars.count(), 2);
    await page.getByText('12만', { exact: true }).waitFor();
    await page.getByText('−3만', { exact: true }).waitFor();
    await page.getByText('막대를 가리키거나 Tab 으로 고르면 매출 · 회사 수령까지 보여요').waitFor();
    await bars.first().focus();
    await page.getByText('1기 이익 120,000원 · 이익률 30% · 매출 800,000원 · 회사 수령 400,000원').waitFor();
    await page.keyboard.press('Tab');
    await page.getByText('2기 이익 −30,000원 · 이익률 −10% · 매출 600,000원 · 회사 수령 300,000원').waitFor();
    // The season table: the change of margin.
    await page.getByRole('cell', { name: '앞 시즌보다 −40%p' }).waitFor();

    // This season against 2기.
    await page.getByRole('heading', { name: '지난 시즌 대비 BJ별' }).waitFor();
    await page.getByText(/^「2기」\(2\/27 확정\)과 비교 · 늘어난 BJ \d+명 · 줄어든 BJ \d+명/).waitFor();

    await page.getByRole('heading', { name: '후원 비중' }).waitFor();
    await page.getByText(/^후원자 \d+명 · 상위 10명이 전체의 [\d.]+%/).waitFor();
    await page.getByRole('heading', { name: '상위 후원자 TOP 10' }).waitFor();
    await page.getByRole('heading', { name: '확인 필요 항목' }).waitFor();

    // A salaried person costs the company the 2026 premiums on top.
    await page.getByRole('button', { name: '직원 추가' }).click();
    await page.getByRole('textbox', { name: '직원 1 이름' }).fill('실장');
    await page.getByLabel('월급 (세전)').fill('3000000');
    await page.getByText('회사 부담 월 3,549,021원').waitFor();
    await page.getByText('순영업이익', { exact: true }).waitFor();
    // No start date for the first season: it is left out and named.
    await page.getByText('시작일이 없는 첫 시즌 1개(1기)는 이익 · 기간에서 빠졌어요. 위에 시작일을 넣어 주세요.').waitFor();
    await page.getByLabel('1기 (2026년 1월 31일 확정)').fill('2026-01-01');
    await page.getByText('시작일이 없는 첫 시즌').waitFor({ state: 'detached' });
    await shot(page, 'analysis-1440');
    await page.getByRole('heading', { name: '시즌별 이익 추이' }).scrollIntoViewIfNeeded();
    await bars.first().focus();
    await shot(page, 'analysis-chart-1440');
    await page.getByRole('heading', { name: '후원 비중' }).scrollIntoViewIfNeeded();
    await shot(page, 'analysis-donations-1440');
    await page.setViewportSize({ width: 1024, height: 640 });
    await page.getByRole('heading', { name: '시즌별 이익 추이' }).scrollIntoViewIfNeeded();
    await shot(page, 'analysis-1024');

    // A second workspace (a second channel) whose confirmed seasons sit in its stored state.
    await page.evaluate((finals) => {
      const other = { v: 2, enabled: true, config: { platform: 'panda' }, rules: {}, answered: [], paid: {}, finals };
      const meta = JSON.parse(window.settleWorkspaces.metaText.value || '{}');
      window.settleWorkspaces.metaText.value = JSON.stringify({
        ...meta,
        active: 'main',
        list: [
          { id: 'main', name: 'A팀' },
          { id: 'w2', name: 'B팀' },
        ],
        others: { w2: JSON.stringify(other) },
      });
    }, FINALS);
    const totals = page.getByRole('list', { name: '채널별 합계' });
    await totals.getByText('회사 전체').waitFor();
    await totals.getByText('채널 2개 · 시즌 4개 · 이익 180,000원').waitFor();
    await page.getByText('채널마다 첫 시즌 시작일').waitFor();
    assert.equal(await page.getByRole('group', { name: /시즌별 이익 막대$/ }).count(), 2);
    await page.setViewportSize({ width: 1440, height: 900 });
    await totals.scrollIntoViewIfNeeded();
    await shot(page, 'analysis-channels-1440');
    // The keyboard reaches the bars, the focused one shows its figures.
    const firstBar = page.getByRole('group', { name: 'B팀 시즌별 이익 막대' }).getByRole('img').first();
    await firstBar.scrollIntoViewIfNeeded();
    await page.getByRole('group', { name: 'A팀 시즌별 이익 막대' }).getByRole('img').last().focus();
    await page.keyboard.press('Tab');
    assert.equal(await firstBar.evaluate((element) => element === document.activeElement), true);
    await page.getByText('1기 이익 120,000원 · 이익률 30%', { exact: false }).last().waitFor();
    await shot(page, 'analysis-keyboard-1440');
    assert.deepEqual(errors, []);
    await context.close();
  });
});
