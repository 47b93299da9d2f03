// The office tools, the season planner, the payment slip and the quote as a
// visitor uses them: figures from the engine checked to the won, the bad
// input messages, the files saved through the bridge, the documents printed
// alone.

import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { after, before, describe, test } from 'node:test';
import { buildPages, launchChromium, openPage, serve } from './harness.mjs';
import { screenshots } from './shellPage.mjs';

const TIMEOUT_MS = 60_000;
let server;
let browser;

before(async () => {
  server = await serve(await buildPages('office-tools'));
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  await server?.close();
});

async function open(tool, heading) {
  const opened = await openPage(browser, `${server.origin}/tools/${tool}`);
  await opened.page.getByRole('heading', { name: heading, level: 1 }).waitFor();
  return opened;
}

const result = (page) => page.getByRole('region', { name: '계산 결과' });

async function waitValue(locator, pattern) {
  for (let i = 0; i < 100; i++) {
    if (pattern.test(await locator.inputValue())) return;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  assert.match(await locator.inputValue(), pattern);
}

async function savedFile(page, click) {
  const download = page.waitForEvent('download');
  await click();
  const file = await download;
  return { name: file.suggestedFilename(), bytes: await readFile(await file.path()) };
}

describe('office calculators', { timeout: TIMEOUT_MS }, () => {
  test('Korean amount words as the user types; a 17th digit is dropped', async () => {
    const { page, context, errors } = await open('krw-hangul', '숫자 → 한글 금액');
    await page.getByText('금액을 넣으면 여기에 계약서용 한글 금액이 나와요').waitFor();
    const field = page.getByRole('textbox', { name: '금액' });
    await field.pressSequentially('1250000');
    await result(page).getByText('일금 일백이십오만원정 (₩1,250,000)').waitFor();
    await result(page).getByText('백이십오만 원').waitFor();
    await result(page).getByText('金 壹佰貳拾伍萬 원整').waitFor();
    await result(page).getByText('125만', { exact: true }).waitFor();
    assert.equal(await field.inputValue(), '1,250,000');
    await page.getByRole('button', { name: '계약서 · 영수증 복사' }).waitFor();
    await screenshots(page, 'office-krw-hangul');
    await field.fill('');
    await field.pressSequentially('12345678901234567');
    assert.equal(await field.inputValue(), '1,234,567,890,123,456');
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('character counts and a limit', async () => {
    const { page, context } = await open('char-count', '글자 수 세기');
    await page.getByRole('textbox', { name: '글', exact: true }).fill('안녕 하세요\nab c');
    await result(page).getByText('11', { exact: true }).waitFor();
    const rows = result(page).locator('.calc-row');
    assert.deepEqual(await rows.allTextContents(), [
      '공백 제외8자',
      '줄 수2줄',
      '단어 수4개',
      '바이트 (UTF-8)21바이트',
      '바이트 (한글 2바이트 기준)16바이트',
    ]);
    await page.getByRole('textbox', { name: '글자 수 제한 (선택)' }).fill('10');
    await result(page).getByText('1자 넘었어요 · 11 / 10').waitFor();
    await page.getByRole('button', { name: '바이트', exact: true }).click();
    await result(page).getByText('6바이트 넘었어요 · 16 / 10').waitFor();
    await screenshots(page, 'office-char-count');
    // Characters as people see them: a decomposed syllable and a flag are one each.
    await page.getByRole('textbox', { name: '글', exact: true }).fill('\u1100\u1161 \u{1F1F0}\u{1F1F7}');
    await result(page).locator('.calc-result-value strong').getByText('3', { exact: true }).waitFor();
    assert.equal(await result(page).locator('.calc-row').first().textContent(), '공백 제외2자');
    await context.close();
  });

  test('business number: a valid one with its kind, a wrong check digit, letters', async () => {
    const { page, context } = await open('bizno', '사업자등록번호 확인');
    const field = page.getByRole('textbox', { name: '사업자등록번호' });
    await field.fill('123-45-67891');
    await result(page).getByText('올바른 형식의 번호예요').waitFor();
    await result(page).getByText('개인 과세사업자').waitFor();
    await result(page).getByRole('link', { name: '국세청 홈택스' }).waitFor();
    await screenshots(page, 'office-bizno');
    await field.fill('123-45-67892');
    await result(page).getByText('검증 숫자가 맞지 않아요').waitFor();
    await field.fill('123-45-6789a');
    await result(page).getByText('숫자와 - 만 넣어 주세요').waitFor();
    assert.equal(await field.inputValue(), '123-45-6789a', 'what was typed stays');
    await field.fill('12345');
    await result(page).getByText('10자리 중 5자리를 넣었어요').waitFor();
    await context.close();
  });

  test('dates: between with weekdays, the first day counted, an age, a reversed age', async () => {
    const { page, context } = await open('date-calc', '날짜 계산');
    await page.getByLabel('시작일').fill('2024-03-01');
    await page.getByLabel('끝날').fill('2024-03-04');
    await result(page).getByText('3일', { exact: true }).waitFor();
    assert.equal(await result(page).locator('.calc-row').nth(1).textContent(), '주말 제외 평일1일');
    await page.getByRole('switch', { name: '첫날 포함' }).click();
    await result(page).getByText('4일', { exact: true }).waitFor();
    assert.equal(await result(page).locator('.calc-row').nth(1).textContent(), '주말 제외 평일2일');
    await screenshots(page, 'office-date-calc');

    await page.getByRole('button', { name: '만 나이 · 기간' }).click();
    await page.getByText('생일을 넣으면 여기에 만 나이가 나와요').waitFor();
    await page.getByLabel('생일 · 시작일').fill('2000-01-31');
    await page.getByLabel('기준일').fill('2024-03-01');
    await result(page).getByText('만 24세').waitFor();
    await result(page).getByText('24년 1개월 1일').waitFor();
    await page.getByLabel('기준일').fill('1999-03-01');
    await result(page).getByText('기준일이 시작일보다 앞이에요').waitFor();

    await page.getByRole('button', { name: '며칠 뒤 · 전' }).click();
    await page.getByLabel('기준일').fill('2024-03-01');
    await result(page).getByText('2024년 6월 9일 (일)').waitFor();
    await context.close();
  });

  test('3.3 % for a pasted list in net mode, saved as a workbook and as CSV', async () => {
    const { page, context } = await open('tax-batch', '여러 명 3.3% 한 번에');
    await page.getByRole('button', { name: '실지급 기준' }).click();
    await page.getByRole('textbox', { name: '이름 · 금액 붙여 넣기' }).fill('홍길동\t1,000,000\n김하나\t-5');
    await result(page).getByText('실지급 합계 (1명)').waitFor();
    // The smallest gross whose net reaches 1,000,000: 1,034,119 leaves 999,999.
    await result(page).getByRole('cell', { name: '1,034,120' }).waitFor();
    const cells = await page.getByRole('region', { name: '사람별 계산 · 원' }).locator('tbody td').allTextContents();
    assert.deepEqual(cells, ['홍길동', '1,034,120', '31,020', '3,100', '1,000,000']);
    await result(page).getByText('2번째 줄 「김하나\t-5」: 음수 금액은 계산하지 않아요').waitFor();
    await screenshots(page, 'office-tax-batch');
    const workbook = await savedFile(page, () => page.getByRole('button', { name: '엑셀로 받기' }).click());
    assert.match(workbook.name, /^3\.3%-계산-\d{8}\.xlsx$/u);
    assert.equal(workbook.bytes.subarray(0, 2).toString(), 'PK');
    const csv = await savedFile(page, () => page.getByRole('button', { name: 'CSV로 받기' }).click());
    assert.match(csv.name, /\.csv$/u);
    assert.ok(csv.bytes.toString('utf8').includes('홍길동'));
    await context.close();
  });

  test('bulk transfer from a pasted list: the table, the counts and the workbook', async () => {
    const { page, context } = await open('bulk-transfer', '대량이체 파일 만들기');
    await waitValue(page.getByRole('textbox', { name: '받는 분 통장 표시' }), /^\d{1,2}월 정산$/u);
    await page
      .getByRole('textbox', { name: '이름 · 계좌 · 금액 붙여 넣기' })
      .fill('홍길동\t국민\t123456-01-234567\t홍길동\t300,000\n빈계좌\t50,000\n영원\t0\n음수\t-3');
    await result(page).getByText('이체 합계 (2건)').waitFor();
    await result(page).getByText('350,000', { exact: true }).waitFor();
    await result(page).getByText('계좌 없는 줄 1개는 빈 칸으로 넣어요 · 0원 줄 1개는 뺐어요').waitFor();
    await result(page)
      .getByText(/음수 금액은 이체하지 않아요/u)
      .waitFor();
    await result(page).getByRole('cell', { name: '계좌 없음' }).waitFor();
    await screenshots(page, 'office-bulk-transfer');
    const file = await savedFile(page, () => page.getByRole('button', { name: '대량이체 엑셀 받기' }).click());
    assert.match(file.name, /^대량이체-\d{8}\.xlsx$/u);
    assert.equal(file.bytes.subarray(0, 2).toString(), 'PK');
    await context.close();
  });
});

describe('season planner', { timeout: TIMEOUT_MS }, () => {
  test('account transfers alone against costs, then every share at 0 %', async () => {
    const { page, context, errors } = await open('bj-season', '방송 수익 계산기');
    await page.getByRole('textbox', { name: '계좌 후원 금액' }).pressSequentially('1000000');
    await page.getByRole('textbox', { name: '장비 · 소품 금액' }).pressSequentially('200000');
    const side = result(page);
    await side.locator('.calc-result-value strong').getByText('800,000').waitFor();
    await side.getByText('지금 후원 비율로 총 200,000원을 받아야 비용을 메워요. 이미 넘었어요.').waitFor();
    await side.getByText('회차 수를 넣어 주세요').waitFor();
    assert.equal(await page.getByRole('textbox', { name: '계좌 후원 금액' }).inputValue(), '1,000,000');
    await page.getByRole('textbox', { name: '회차 수' }).pressSequentially('4');
    await side.getByText('200,000원', { exact: true }).first().waitFor();
    await side.getByText('(회차당 50,000원)', { exact: false }).waitFor();
    await screenshots(page, 'tools-bj-season');

    // Percent fields: a digit typed after 60 leaves that digit; 150 pasted leaves 100.
    const balloons = page.getByRole('textbox', { name: '별풍선 받는 몫' });
    await balloons.click();
    await balloons.press('End');
    await balloons.press('5');
    assert.equal(await balloons.inputValue(), '5');
    await balloons.fill('150');
    assert.equal(await balloons.inputValue(), '100');
    assert.equal(
      await page.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith('mo.tools.')).length),
      0,
      'nothing kept while signed out',
    );

    await page.getByRole('textbox', { name: '계좌 후원 받는 몫' }).fill('0');
    for (const name of ['별풍선', '치즈', '슈퍼챗', '투네이션', '펀네이션', '팬더티비 하트'])
      await page.getByRole('textbox', { name: `${name} 받는 몫` }).fill('0');
    await side.getByText('받는 몫이 모두 0%라 비용을 메울 수 없어요').waitFor();
    await side.getByText('비용이 받은 돈보다 많아 손해예요').waitFor();
    await page.getByRole('button', { name: '처음 값으로' }).click();
    await side.getByText('비용을 넣으면 얼마를 받아야 본전인지 알려 드려요').waitFor();
    assert.deepEqual(errors, []);
    await context.close();
  });
});

async function printedText(page) {
  await page.emulateMedia({ media: 'print' });
  const visible = await page.evaluate(() => {
    const copy = document.querySelector('.office-print-copy');
    const shown = [...document.body.children].filter((el) => getComputedStyle(el).display !== 'none');
    return { copy: copy?.textContent ?? '', shown: shown.map((el) => el.className) };
  });
  return visible;
}

describe('payment slip and quote', { timeout: TIMEOUT_MS }, () => {
  test('the slip of 1,000,000 at 60 % with an adjustment, printed alone', async () => {
    const { page, context } = await open('bj-slip', '스트리머 지급 명세서');
    await page.evaluate(() => {
      window.printed = 0;
      window.print = () => (window.printed += 1);
    });
    await page.getByText('총 후원액을 넣으면 명세서가 여기 나와요').waitFor();
    assert.equal(await page.getByRole('button', { name: 'PDF로 저장 · 인쇄' }).isDisabled(), true);
    await page.getByRole('textbox', { name: '이름 (닉네임)' }).fill('별빛');
    await page.getByRole('textbox', { name: '계좌 (은행 · 계좌번호 · 예금주)' }).fill('국민 123456-01-234567 별빛');
    await page.getByRole('textbox', { name: '총 후원액' }).pressSequentially('1000000');
    const preview = page.getByRole('region', { name: '지급 명세서 미리 보기' });
    await preview.getByText('일금 오십팔만이백원정 (₩580,200)').waitFor();
    for (const text of ['1,000,000원', '600,000원', '−18,000원', '−1,800원', '580,200원'])
      await preview.getByText(text, { exact: true }).first().waitFor();
    await preview.getByText('국민 · 123456-01-234567 · 별빛').waitFor();

    await page.getByRole('button', { name: '조정 더하기' }).click();
    await page.getByRole('textbox', { name: '1번 조정 내용' }).fill('선지급 차감');
    await page.getByRole('textbox', { name: '1번 조정 금액' }).pressSequentially('100000');
    await preview.getByText('일금 사십팔만이백원정 (₩480,200)').waitFor();
    await preview.getByText('−18,000원').waitFor();
    await preview.getByText('−100,000원').waitFor();
    await page.getByText('480,200', { exact: true }).waitFor();
    await page.getByRole('textbox', { name: '지급자 상호' }).fill('모아 엔터');
    await preview.getByText('지급자 모아 엔터').waitFor();
    await screenshots(page, 'office-bj-slip');

    await page.getByRole('button', { name: 'PDF로 저장 · 인쇄' }).click();
    assert.equal(await page.evaluate(() => window.printed), 1);
    const printed = await printedText(page);
    assert.deepEqual(printed.shown, ['office-print-copy']);
    assert.ok(printed.copy.includes('위 금액을 지급합니다.'));
    await screenshots(page, 'office-bj-slip-print');
    await page.emulateMedia({ media: 'screen' });

    await page.getByRole('textbox', { name: '1번 조정 금액' }).fill('900000');
    await preview.getByText('0원보다 적어요').waitFor();
    await context.close();
  });

  test('the quote: line amounts, VAT included, an edited number kept, printed alone', async () => {
    const { page, context } = await open('quote', '견적서 · 거래명세서');
    await page.getByRole('textbox', { name: '1번 품목 품명' }).fill('영상 편집');
    await page.getByRole('textbox', { name: '1번 품목 수량' }).fill('1.5');
    await page.getByRole('textbox', { name: '1번 품목 단가 (원)' }).fill('33333');
    await page.getByText('금액 50,000원').waitFor();
    const preview = page.getByRole('region', { name: '견적서 미리 보기' });
    await preview.getByText('일금 오만오천원정 (₩55,000)').waitFor();

    await page.getByRole('textbox', { name: '1번 품목 수량' }).fill('1');
    await page.getByRole('textbox', { name: '1번 품목 단가 (원)' }).fill('11000');
    await page.getByRole('button', { name: '부가세 포함' }).click();
    await preview.getByText('단가는 부가세 포함 금액이에요.').waitFor();
    const ledger = await preview.locator('.doc-ledger tr').allTextContents();
    assert.deepEqual(ledger, ['공급가액10,000원', '세액1,000원', '합계11,000원']);

    const number = page.getByRole('textbox', { name: '문서 번호' });
    assert.match(await number.inputValue(), /^견적-\d{8}-01$/u);
    await page.getByLabel('날짜').fill('2026-03-05');
    await waitValue(number, /^견적-20260305-01$/u);
    await number.fill('Q-2026-7');
    await page.getByLabel('날짜').fill('2026-04-01');
    await preview.getByText('2026년 4월 1일').waitFor();
    assert.equal(await number.inputValue(), 'Q-2026-7');
    await preview.getByText('문서번호 Q-2026-7').waitFor();

    await page.getByRole('textbox', { name: '사업자등록번호' }).fill('123-45-6789');
    await page.getByText('10자리 중 9자리예요').waitFor();
    await page.getByRole('textbox', { name: '사업자등록번호' }).fill('123-45-67891');
    await preview.getByText('123-45-67891').waitFor();
    await page.getByRole('button', { name: '품목 더하기' }).click();
    assert.equal(await page.getByRole('button', { name: '2번 품목 빼기' }).isDisabled(), false);
    await screenshots(page, 'office-quote');
    await page.evaluate(() => (window.print = () => {}));
    const printed = await printedText(page);
    assert.deepEqual(printed.shown, ['office-print-copy']);
    assert.ok(printed.copy.includes('아래와 같이 견적합니다.'));
    await screenshots(page, 'office-quote-print');
    await context.close();
  });
});
