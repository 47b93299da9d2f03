// The settlement overview ("한눈에 보기") on the settlement screen's own page
// with the engine session in its worker: from the files through the
// questions to the overview, by roles and visible texts.

import assert from 'node:assert/strict';
import { mkdir, readFile } from 'node:fs/promises';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { buildPages, launchChromium, repoRoot, serve } from './harness.mjs';

const FIXTURES = path.join(repoRoot, 'build/fixtures');
const ARTIFACTS = path.join(repoRoot, 'build/artifacts');
const TIMEOUT_MS = 120_000;
const HEADER = '후원시간,후원 아이디(닉네임),후원하트,참여BJ,하트점수,기여도,기타';

let server;
let browser;

before(async () => {
  const outDir = await buildPages('overview', 'settle-dev');
  server = await serve(outDir);
  browser = await launchChromium();
  await mkdir(ARTIFACTS, { recursive: true });
});

after(async () => {
  await browser?.close();
  await server?.close();
});

/** A 팬더티비 donation history with `count` broadcasters (BJ01, BJ02, …), two donations each. */
function pandaCsv(count) {
  const lines = [HEADER];
  for (let i = 1; i <= count; i++) {
    const bj = `BJ${String(i).padStart(2, '0')}`;
    lines.push(`2026-03-01 20:${String(i).padStart(2, '0')}:00,fan${i}(팬${i}),${100 * i + 1},${bj},${100 * i + 1},1,`);
    lines.push(`2026-03-01 21:${String(i).padStart(2, '0')}:00,fan${i + 50}(팬${i + 50}),${37 * i},${bj},${37 * i},1,`);
  }
  return `${lines.join('\n')}\n`;
}

async function openScreen({ width = 1440, height = 900, storedView } = {}) {
  const context = await browser.newContext({
    viewport: { width, height },
    reducedMotion: 'reduce',
    acceptDownloads: true,
  });
  context.setDefaultTimeout(15_000);
  if (storedView) await context.addInitScript((view) => localStorage.setItem('moasem:overview-view', view), storedView);
  await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: server.origin });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error));
  await page.goto(`${server.origin}/settle/dev/index.html`);
  await page.getByRole('heading', { name: '어느 플랫폼 방송을 정산할까요?' }).waitFor();
  return { page, context, errors };
}

/** Drops files ({name, text} or a fixture name) on the drop zone as the system would. */
async function dropFiles(page, files) {
  const list = await Promise.all(
    files.map(async (f) =>
      typeof f === 'string'
        ? { name: f, base64: (await readFile(path.join(FIXTURES, f))).toString('base64') }
        : { name: f.name, base64: Buffer.from(f.text, 'utf8').toString('base64') },
    ),
  );
  await page.locator('.drop-zone').evaluate((element, entries) => {
    const transfer = new DataTransfer();
    for (const { name, base64 } of entries)
      transfer.items.add(new File([Uint8Array.from(atob(base64), (c) => c.charCodeAt(0))], name));
    element.dispatchEvent(new DragEvent('dragover', { dataTransfer: transfer, bubbles: true, cancelable: true }));
    element.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
  }, list);
}

/** Platform, file, season, code and default rate through the questions, then the overview. */
async function toOverview(page, files, { platform = /^팬더티비/, rate = '60%' } = {}) {
  await page.getByRole('button', { name: platform }).click();
  await page.getByRole('heading', { name: '후원 파일을 올려 주세요' }).waitFor();
  await dropFiles(page, files);
  await page.getByText('자동 분석 완료 · 후원').waitFor();
  await page.getByRole('button', { name: '다음', exact: true }).click();
  await page.getByRole('heading', { name: '시즌 이름을 정해 주세요' }).waitFor();
  await page.getByRole('textbox', { name: '시즌 이름' }).fill('3월 시즌');
  await page.getByRole('button', { name: '다음', exact: true }).click();
  const rateQuestion = page.getByRole('heading', { name: '대부분의 BJ에게 몇 %를 주나요?' });
  // The fee or code question comes first, by platform.
  for (let step = 0; step < 3 && !(await rateQuestion.isVisible()); step++) {
    const code = page.getByRole('button', { name: '60코드' });
    if (await code.isVisible()) await code.click();
    await page.getByRole('button', { name: '다음', exact: true }).click();
    await page.locator('#flow-question').waitFor();
  }
  await rateQuestion.waitFor();
  await page.getByRole('button', { name: rate, exact: true }).click();
  await page.getByRole('button', { name: '한눈에 보기' }).first().click();
  await page.getByRole('heading', { name: '한눈에 보기', level: 1 }).waitFor();
  await page.getByRole('heading', { name: '3월 시즌 회사 이익' }).waitFor();
}

const won = (n) => `${n < 0 ? '−' : ''}${Math.abs(n).toLocaleString('ko-KR')}원`;
const summaryOf = (page) => page.evaluate(() => window.settleController.state.payout.value.summary);
const moneyCard = (page) => page.getByRole('region', { name: '3월 시즌 회사 이익' });
const checksCard = (page) => page.locator('#overview-checks');

async function shot(page, name) {
  await page.screenshot({ path: path.join(ARTIFACTS, `overview-${name}.png`), fullPage: false });
}

describe('settlement overview', { timeout: TIMEOUT_MS }, () => {
  test('from the fixture files through the questions: the money card is the engine summary to the won', async () => {
    const { page, context, errors } = await openScreen();
    await toOverview(page, ['3회차_후원내역.csv', '4회차_후원내역.csv']);
    const sum = await summaryOf(page);
    const card = moneyCard(page);
    const figure = (label) =>
      card.locator('.money-figure', { has: page.getByText(label, { exact: true }) }).locator('.figure-value');
    assert.equal(await figure('매출 (총 후원)').textContent(), won(sum.revenueGrossKrw));
    assert.equal(await figure('회사 수령액').textContent(), won(sum.companyReceiptKrw));
    const payLabel = sum.agencyFeeTotal ? 'BJ · 엔터 지급 (세전)' : 'BJ 지급 (세전)';
    assert.equal(await figure(payLabel).textContent(), won(sum.payoutPreTaxTotal + sum.agencyFeeTotal));
    assert.equal(await figure('운영 지출').textContent(), won(sum.expenseTotal));
    assert.equal(await card.locator('[data-money="headline"]').textContent(), won(sum.profitKrw));
    // The round chips and the copy text come from the same engine.
    await page
      .getByRole('group', { name: '계산할 회차' })
      .getByRole('button', { name: /^3회차/ })
      .waitFor();
    // One round alone: the money follows the engine again.
    await page
      .getByRole('group', { name: '계산할 회차' })
      .getByRole('button', { name: /^4회차/ })
      .click();
    await page.getByText('1/2회차만 계산 중').waitFor();
    const fourth = await summaryOf(page);
    await card.getByText(won(fourth.revenueGrossKrw), { exact: true }).waitFor();
    await page.getByRole('group', { name: '계산할 회차' }).getByRole('button', { name: '전체' }).click();
    await page.getByText('전체 2회차').waitFor();
    await shot(page, 'money-1440');
    await page.getByRole('button', { name: '요약 복사' }).click();
    await page.getByText('요약을 복사했어요. 카톡 · 메모에 붙여 넣으면 돼요').waitFor();
    const copied = await page.evaluate(() => navigator.clipboard.readText());
    assert.match(copied, /^3월 시즌 \(3회차 · 4회차\) 정산 요약\n/);
    assert.ok(copied.includes(`매출 ${won(sum.revenueGrossKrw)} · 회사 수령 ${won(sum.companyReceiptKrw)}`));
    // The operator's own ledger lined up with the settlement; the comparison workbook saved.
    await page.getByRole('button', { name: '내 파일 골라 비교하기' }).click();
    const sheet = page.getByRole('dialog', { name: '직접 체크한 파일과 비교해 보기' });
    await sheet.getByText(/^직접 체크한 정산 엑셀\(또는 CSV\)을 고르면/).waitFor();
    const chooser = page.waitForEvent('filechooser');
    await sheet.getByRole('button', { name: '내 파일 고르기' }).click();
    await (await chooser).setFiles(path.join(FIXTURES, '내_정산장부.xlsx'));
    await sheet.getByText('내_정산장부.xlsx', { exact: true }).waitFor();
    await sheet.getByText(/^칸: 이름 「/).waitFor();
    await shot(page, 'cross-check-1440');
    const saved = page.waitForEvent('download');
    await sheet.getByRole('button', { name: '대조표 엑셀 받기' }).click();
    assert.match((await saved).suggestedFilename(), /^정산대조표_.+\.xlsx$/);
    await sheet.getByText('대조표를 저장했어요.').waitFor();
    await page.keyboard.press('Escape');
    await sheet.waitFor({ state: 'detached' });
    // "문서 설정" opens the export's document settings.
    await page.getByRole('region', { name: '요약 · 인쇄' }).getByRole('button', { name: '인쇄 문서 설정' }).click();
    await page.getByRole('dialog', { name: '문서 설정' }).waitFor();
    await page.keyboard.press('Escape');
    await page.getByRole('dialog', { name: '문서 설정' }).waitFor({ state: 'detached' });
    // The ratio view: the profit as the margin, figures against the revenue.
    await card.getByRole('button', { name: '이익률로 보기' }).click();
    await card.getByText('아래 %는 매출(총 후원) 대비, 위 이익률은 회사 수령액 대비예요').waitFor();
    assert.equal(await page.evaluate(() => localStorage.getItem('moasem:overview-view')), 'pct');
    await shot(page, 'pct-1440');
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('confirm the season, edit a rate, and see "확정 뒤 바뀜"', async () => {
    const { page, context, errors } = await openScreen();
    await toOverview(page, [{ name: '3월_후원.csv', text: pandaCsv(3) }]);
    const confirm = page.getByRole('region', { name: '시즌 확정' });
    await confirm.getByText('확정하면 지금 이체액을 이 브라우저에 남기고, 계산이 바뀌면 알려 드려요.').waitFor();
    const before = await page.evaluate(
      () => window.settleController.state.payout.value.recipients.find((r) => r.name === 'BJ02').transferKrw,
    );
    await confirm.getByRole('button', { name: '이 시즌 확정' }).click();
    await confirm
      .getByText(/^3월 시즌 확정했어요\. 이제 이체 목록 3곳에 보내고 「이체 완료」를 눌러 주세요\.$/)
      .waitFor();
    await confirm.getByRole('button', { name: '이체 목록으로' }).waitFor();
    await shot(page, 'confirmed-1440');

    await page.getByRole('textbox', { name: 'BJ02 지급률 (BJ별 지급 표)' }).fill('50');
    const item = checksCard(page).getByRole('listitem').filter({ hasText: '확정 뒤 바뀜' });
    await item.waitFor();
    const after = await page.evaluate(
      () => window.settleController.state.payout.value.recipients.find((r) => r.name === 'BJ02').transferKrw,
    );
    assert.notEqual(after, before);
    await item.getByText(`BJ02 ${won(before)} → ${won(after)} · 확정한 이체액과 달라요`).waitFor();
    await confirm.getByText('확정한 뒤 이체액이 바뀐 곳이 1곳 있어요. 맞게 고친 것이면 다시 확정해 주세요.').waitFor();
    await shot(page, 'changed-after-1440');
    // Clearing asks first.
    await confirm.getByRole('button', { name: '확정 지우기' }).click();
    const dialog = page.getByRole('alertdialog');
    await dialog.getByText(/^3월 시즌 확정\(\d+\/\d+\)을 지우면 확정 뒤 바뀐 이체를 더 비교하지 않아요$/).waitFor();
    await dialog.getByRole('button', { name: '취소' }).click();
    assert.equal(await item.count(), 1);
    await confirm.getByRole('button', { name: '확정 지우기' }).click();
    await page.getByRole('alertdialog').getByRole('button', { name: '확정 지우기' }).click();
    await confirm.getByRole('button', { name: '이 시즌 확정' }).waitFor();
    assert.equal(await checksCard(page).getByText('확정 뒤 바뀜').count(), 0);
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('a pay date 2 days ahead without confirmation is a due check; 3 days ahead is not', async () => {
    const { page, context, errors } = await openScreen();
    await toOverview(page, [{ name: '3월_후원.csv', text: pandaCsv(2) }]);
    const payCard = page.getByRole('region', { name: '정산 예정일' });
    await payCard.getByRole('button', { name: '날짜 하나' }).click();
    const dateIn = (days) =>
      page.evaluate((d) => {
        const t = new Date();
        t.setDate(t.getDate() + d);
        return `${t.getFullYear()}-${String(t.getMonth() + 1).padStart(2, '0')}-${String(t.getDate()).padStart(2, '0')}`;
      }, days);
    await payCard.locator('input[type="date"]').fill(await dateIn(2));
    const due = checksCard(page).getByRole('listitem').filter({ hasText: '정산 예정일' });
    await due.getByText(/^2일 뒤 [\d,]+원을 보낼 예정이에요\. 아직 확정 전이에요$/).waitFor();
    await due.getByRole('button', { name: /확정하러 가기/ }).waitFor();
    await shot(page, 'pay-date-due-1440');
    await payCard.locator('input[type="date"]').fill(await dateIn(3));
    await payCard.getByText(/^3일 뒤 [\d,]+원을 보낼 예정이에요$/).waitFor();
    assert.equal(await due.count(), 0);
    // The calendar file: the date and the season name, no amounts.
    const date = await dateIn(3);
    const download = page.waitForEvent('download');
    await payCard.getByRole('button', { name: '캘린더에 알림 넣기' }).click();
    const file = await download;
    assert.equal(file.suggestedFilename(), `3월 시즌_정산예정일_${date}.ics`);
    const ics = await readFile(await file.path(), 'utf8');
    assert.ok(ics.includes(`\r\nDTSTART;VALUE=DATE:${date.replaceAll('-', '')}\r\n`));
    assert.ok(ics.includes('\r\nSUMMARY:3월 시즌 정산 이체\r\n'));
    assert.ok(!/원/.test(ics));
    await payCard.getByText('캘린더 파일을 받았어요. 휴대폰에서 열면 캘린더에 추가돼요').waitFor();
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('14 broadcasters show no search field; 15 do, and it filters', async () => {
    for (const count of [14, 15]) {
      const { page, context, errors } = await openScreen();
      await toOverview(page, [{ name: '3월_후원.csv', text: pandaCsv(count) }]);
      await page.getByRole('heading', { name: `BJ별 지급 ${count}명` }).waitFor();
      const search = page.getByRole('searchbox', { name: 'BJ 이름 찾기' });
      assert.equal(await search.count(), count === 15 ? 1 : 0, `${count} broadcasters`);
      if (count === 15) {
        assert.equal(await search.getAttribute('placeholder'), 'BJ 이름 찾기 (15명)');
        await search.fill('bj 1');
        await page.getByRole('row', { name: /^6명 합계/ }).waitFor();
        await page.getByText(/^6명 실이체 합계 [\d,]+원$/).waitFor();
        await search.fill('없는이름');
        await page.getByText('「없는이름」 이름의 BJ가 없어요.').waitFor();
      }
      assert.deepEqual(errors, []);
      await context.close();
    }
  });

  test('a stored "unit" view shows won where one unit is one won, and hearts on 팬더티비', async () => {
    const youtube = await openScreen({ storedView: 'unit' });
    await toOverview(youtube.page, ['유튜브_후원.txt'], { platform: /^유튜브/ });
    const card = moneyCard(youtube.page);
    await card.getByRole('button', { name: '원화로 보기', pressed: true }).waitFor();
    assert.equal(await card.getByRole('button', { name: '하트로 보기' }).count(), 0);
    assert.match(await card.locator('[data-money="headline"]').textContent(), /원$/);
    assert.deepEqual(youtube.errors, []);
    await youtube.context.close();

    const panda = await openScreen({ storedView: 'unit' });
    await toOverview(panda.page, [{ name: '3월_후원.csv', text: pandaCsv(2) }]);
    const hearts = moneyCard(panda.page);
    await hearts.getByRole('button', { name: '하트로 보기', pressed: true }).waitFor();
    assert.match(await hearts.locator('[data-money="headline"]').textContent(), /개분$/);
    assert.deepEqual(panda.errors, []);
    await panda.context.close();
  });

  test('excluding all but one performer works; excluding the last one is refused', async () => {
    const { page, context, errors } = await openScreen();
    await toOverview(page, [{ name: '3월_후원.csv', text: pandaCsv(2) }]);
    const chips = page.getByRole('group', { name: '계산할 출연자' });
    await chips.getByRole('button', { name: 'BJ01 빼기', exact: true }).click();
    await page.getByText(/^이번 정산은 BJ01\(후원 [\d,]+원\) 빼고 계산해요\./).waitFor();
    await page.getByRole('heading', { name: 'BJ별 지급 1명' }).waitFor();
    await chips.getByRole('button', { name: 'BJ02 빼기', exact: true }).click();
    await page.getByText('BJ02까지 빼면 계산할 출연자가 없어요. 한 명 이상은 남겨 주세요.').waitFor();
    await chips.getByRole('button', { name: 'BJ02 빼기', exact: true }).waitFor();
    await chips.getByRole('button', { name: 'BJ01 다시 넣기', exact: true }).waitFor();
    assert.deepEqual(await page.evaluate(() => window.settleController.state.excludedPerformers.value), ['BJ01']);
    await shot(page, 'performers-1440');
    assert.deepEqual(errors, []);
    await context.close();
  });

  test("the overview at the window's smallest size and at its default size", async () => {
    const { page, context, errors } = await openScreen({ width: 1024, height: 640 });
    await toOverview(page, ['3회차_후원내역.csv', '4회차_후원내역.csv', '3회차_중간저장.csv']);
    await shot(page, 'money-1024');
    // The mid-broadcast save was counted once: the banner says so.
    await page
      .getByText(
        /^3회차: \d+건 · [\d,]+원이 모두 「3회차」에 들어 있어요\. 같은 방송을 중간에 받은 파일이라 그쪽에서 한 번만 셌어요$/,
      )
      .waitFor();
    await page.getByRole('heading', { name: /^BJ별 지급/ }).scrollIntoViewIfNeeded();
    await page.getByText('BJ를 누르면 계산 과정과 지원금 · 공제가 보여요').waitFor();
    await shot(page, 'table-1024');
    assert.equal(await page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth), true);
    await page.getByRole('region', { name: '시즌 확정' }).scrollIntoViewIfNeeded();
    await shot(page, 'confirm-1024');
    // A fix opens the question it names in the side list, focused.
    await checksCard(page)
      .getByRole('button', { name: /^주인 없는 후원 .*고치기$/ })
      .click();
    await page.waitForFunction(() => document.activeElement?.closest('#side-unassigned') !== null);
    assert.equal(await page.locator('#side-unassigned .side-row-head').getAttribute('aria-expanded'), 'true');
    assert.deepEqual(errors, []);
    await context.close();

    // At a width the table is tried at, a table that does not fit its box gives way to the list.
    const squeezed = await openScreen();
    await squeezed.page.addStyleTag({ content: '.settle-main { max-width: 560px; }' });
    await toOverview(squeezed.page, ['3회차_후원내역.csv', '4회차_후원내역.csv']);
    await squeezed.page.getByText('BJ를 누르면 지급률 · 세금 · 엔터를 바꿀 수 있어요').waitFor();
    assert.equal(await squeezed.page.locator('.bj-table').count(), 0);
    assert.deepEqual(squeezed.errors, []);
    await squeezed.context.close();

    const wide = await openScreen({ width: 1280, height: 800 });
    await toOverview(wide.page, ['3회차_후원내역.csv', '4회차_후원내역.csv']);
    await wide.page.getByText('BJ를 누르면 지급률 · 세금 · 엔터를 바꿀 수 있어요').scrollIntoViewIfNeeded();
    await shot(wide.page, 'list-1280');
    assert.deepEqual(wide.errors, []);
    await wide.context.close();
  });
});
