// The roster editors as a person uses them: the account editor and its
// hints, the number-field input rules, channel ids from pasted addresses,
// and agencies renamed, joined and deleted through the confirmation strip.

import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { buildPages, launchChromium, openPage, serve, SUITE_TIMEOUT_MS } from './harness.mjs';
import { screenshots } from './shellPage.mjs';

let server;
let browser;
let pageUrl;

before(async () => {
  server = await serve(await buildPages('roster'));
  pageUrl = `${server.origin}/tests/browser/pages/roster.html`;
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  await server?.close();
});

const roster = (page) => page.evaluate(() => window.roster);

describe('the account editor', { timeout: SUITE_TIMEOUT_MS }, () => {
  test('a known bank shows its code; an old one-line account asks to be split and is rewritten from the fields', async () => {
    const { page, context, errors } = await openPage(browser, pageUrl);
    // The engine reads the stored texts: "국민" is the table's 국민은행.
    await page.getByText('국민은행 · 은행 코드 004').first().waitFor();
    assert.equal(await page.getByLabel('바다 은행').inputValue(), '국민은행');
    assert.equal(await page.getByLabel('바다 계좌번호').inputValue(), '123456789012');
    assert.equal(await page.getByRole('option', { name: '토스뱅크' }).count(), 4, "the engine's table in every bank list");
    await page.getByText('예전에 한 줄로 적은 계좌: 「신한 이하늘 계좌 나중에」 · 은행 · 계좌번호 · 예금주로 나눠 적어 주세요').waitFor();
    await page.getByLabel('하늘 은행').selectOption('신한은행');
    await page.getByLabel('하늘 계좌번호').fill('1101234');
    await page.getByText('신한은행 · 은행 코드 088').waitFor();
    await page.getByLabel('하늘 예금주').focus();
    await page.getByText('계좌번호가 7자리예요. 은행 계좌번호는 보통 10~14자리예요').waitFor();
    await page.getByLabel('하늘 예금주').fill('이하늘');
    await page.waitForFunction(() => window.roster.rules['하늘'].account === '신한은행 · 1101234 · 이하늘');
    await screenshots(page, 'roster-editors');
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('a stored bank outside the table is offered as not listed and warned about', async () => {
    const { page, context } = await openPage(browser, pageUrl);
    await page.getByLabel('노을 은행').selectOption('국민은행');
    await page.evaluate(() => {
      const select = document.querySelector('[aria-label="노을 은행"]');
      const option = new Option('동네금고', '동네금고');
      select.add(option);
      select.value = '동네금고';
      select.dispatchEvent(new Event('change', { bubbles: true }));
    });
    await page.getByText('은행 이름을 찾지 못했어요. 대량이체 파일에 은행 코드가 비어요').waitFor();
    await page.getByRole('option', { name: '동네금고 (목록에 없음)' }).waitFor({ state: 'attached' });
    await context.close();
  });
});

describe('number fields', { timeout: SUITE_TIMEOUT_MS }, () => {
  test('typing 5 into a percent field showing 60 gives 5; pasting 250 gives 100; clearing clears', async () => {
    const { page, context } = await openPage(browser, pageUrl);
    const code = page.getByLabel('노을 자기 환전 코드');
    await code.click();
    await page.keyboard.type('60');
    assert.equal((await roster(page)).rules['노을'].codePct, 60);
    await page.keyboard.press('End');
    await page.keyboard.type('5');
    assert.equal(await code.inputValue(), '5');
    assert.equal((await roster(page)).rules['노을'].codePct, 5);
    await page.keyboard.press('Control+A');
    await page.keyboard.press('Delete');
    assert.equal((await roster(page)).rules['노을'].codePct, null);
    await page.evaluate(() => navigator.clipboard?.writeText?.('250').catch(() => {}));
    await code.fill('250');
    assert.equal(await code.inputValue(), '100');
    await code.fill('３，５');
    assert.equal(await code.inputValue(), '3.5');
    await page.getByLabel('노을 메모').click();
    await code.focus();
    assert.equal(await code.evaluate((el) => [el.selectionStart, el.selectionEnd].join('-')), '0-3', 'focus selects the whole text');
    await context.close();
  });
});

describe('channels', { timeout: SUITE_TIMEOUT_MS }, () => {
  test('a pasted page address gives the id; an invalid one is refused', async () => {
    const { page, context } = await openPage(browser, pageUrl);
    const panda = page.getByLabel('노을 팬더티비 채널');
    await panda.fill('https://www.pandalive.co.kr/live/play/Noeul_1');
    await panda.press('Enter');
    assert.equal(await panda.inputValue(), 'noeul_1');
    assert.deepEqual((await roster(page)).channels['노을'], { panda: 'noeul_1' });
    const youtube = page.getByLabel('노을 유튜브 채널');
    await youtube.fill('https://example.com/@noeul');
    await youtube.press('Enter');
    await page.getByText('유튜브 아이디나 주소를 알아보지 못했어요. 다시 확인해 주세요').waitFor();
    assert.deepEqual((await roster(page)).channels['노을'], { panda: 'noeul_1' });
    await youtube.fill('noeul.tv');
    await youtube.press('Enter');
    assert.deepEqual((await roster(page)).channels['노을'], { panda: 'noeul_1', youtube: '@noeul.tv' });
    await context.close();
  });
});

describe('agencies', { timeout: SUITE_TIMEOUT_MS }, () => {
  test('renaming rewrites the members, chips join a BJ, deleting asks first and sends members back to individual pay', async () => {
    const { page, context, errors } = await openPage(browser, pageUrl);
    await page.getByLabel('하늘엔터 이름').fill('하늘 엔터테인먼트');
    assert.equal((await roster(page)).rules['바다'].agency, '하늘 엔터테인먼트');
    const join = page.getByRole('button', { name: '노을 하늘 엔터테인먼트 소속' });
    assert.equal(await join.getAttribute('aria-pressed'), 'false');
    await join.click();
    assert.equal((await roster(page)).rules['노을'].agency, '하늘 엔터테인먼트');
    assert.equal(await join.getAttribute('aria-pressed'), 'true');
    assert.equal(await page.getByLabel('노을 소속 엔터').inputValue(), '하늘 엔터테인먼트');

    await page.getByRole('button', { name: '하늘 엔터테인먼트 엔터 지우기' }).click();
    const question = page.getByText('「하늘 엔터테인먼트」를 지우면 소속 BJ 2명(바다 · 노을)이 개인 지급으로 돌아가요');
    await question.waitFor();
    assert.equal(await page.evaluate(() => document.activeElement?.textContent), '취소');
    await screenshots(page, 'roster-agency-delete', [[1440, 900]]);
    await page.keyboard.press('Escape');
    await question.waitFor({ state: 'detached' });
    await page.getByRole('button', { name: '하늘 엔터테인먼트 엔터 지우기' }).click();
    await page.getByRole('button', { name: '엔터 지우기', exact: true }).click();
    const after = await roster(page);
    assert.deepEqual(after.agencies, []);
    assert.equal(after.rules['바다'].agency, '');
    assert.equal(after.rules['노을'].agency, '');

    // A new agency is kept only once it has a name (the stored settings drop nameless ones).
    await page.getByRole('button', { name: '엔터 추가' }).click();
    await page.waitForFunction(() => document.activeElement?.getAttribute('placeholder') === '엔터 이름');
    assert.deepEqual((await roster(page)).agencies, []);
    await page.getByText('이름을 적으면 소속 BJ를 고를 수 있어요').waitFor();
    await page.getByRole('button', { name: '엔터 1 엔터 지우기' }).click();
    assert.equal(await page.getByPlaceholder('엔터 이름').count(), 0, 'an empty agency goes at once');
    await page.getByRole('button', { name: '엔터 추가' }).click();
    await page.waitForFunction(() => document.activeElement?.getAttribute('placeholder') === '엔터 이름');
    await page.keyboard.type('별빛');
    assert.deepEqual((await roster(page)).agencies, [{ name: '별빛', feePct: null, taxMode: 'vat10', account: '', bizNo: '' }]);
    assert.equal(await page.evaluate(() => document.activeElement?.getAttribute('aria-label')), '별빛 이름', 'the named agency keeps the focus');
    await page.getByRole('button', { name: '바다 별빛 소속' }).waitFor();
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('an agency with only a fee asks with the short question; its fee field follows the input rules', async () => {
    const { page, context } = await openPage(browser, pageUrl);
    const fee = page.getByLabel('하늘엔터 엔터피');
    await fee.fill('');
    assert.equal((await roster(page)).agencies[0].feePct, null);
    await page.getByText('비우면 엔터피 없음').waitFor();
    await fee.fill('0');
    await page.getByText('0%면 엔터피 없음').waitFor();
    await page.getByRole('button', { name: '바다 하늘엔터 소속' }).click();
    await page.getByRole('button', { name: '하늘엔터 엔터 지우기' }).click();
    await page.getByText('「하늘엔터」를 지우면 적어 둔 엔터피 · 계좌 · 사업자번호도 사라져요').waitFor();
    await page.getByRole('button', { name: '취소' }).click();
    await page.getByRole('group', { name: '하늘엔터 세금 방식' }).getByRole('button', { name: '3.3% 원천징수' }).press('Space');
    assert.equal((await roster(page)).agencies[0].taxMode, 'withholding33');
    await context.close();
  });
});
