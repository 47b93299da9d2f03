// The free tools hub as a visitor meets it: searching, the group and tool
// pages with their heads, the way back, and the not-found note.

import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { buildPages, launchChromium, openPage, serve, SUITE_TIMEOUT_MS } from './harness.mjs';
import { screenshots } from './shellPage.mjs';

let server;
let browser;

before(async () => {
  server = await serve(await buildPages('tools-hub'));
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  await server?.close();
});

const cardNames = (page) => page.locator('.hub-card-name').allTextContents();

describe('the tools hub', { timeout: SUITE_TIMEOUT_MS }, () => {
  test('search narrows the cards, keeps the address and opens a tool', async () => {
    const { page, context } = await openPage(browser, `${server.origin}/tools`);
    await page.getByRole('heading', { name: '무료 도구', level: 1 }).waitFor();
    assert.equal((await cardNames(page)).length, 20);
    const startPaint = await page.evaluate(() => performance.getEntriesByName('first-contentful-paint')[0]?.startTime ?? -1);
    console.log(`hub first contentful paint: ${Math.round(startPaint)} ms`);
    await screenshots(page, 'tools-hub');

    const field = page.getByRole('searchbox', { name: '도구 찾기' });
    await field.fill('3.3');
    assert.deepEqual(await cardNames(page), ['스트리머 지급 명세서', '3.3% · 부가세 계산기', '여러 명 3.3% 한 번에']);
    assert.equal(await page.evaluate(() => location.search), '?q=3.3');
    const historyLength = await page.evaluate(() => history.length);

    await field.fill('  한글 금액 ');
    assert.deepEqual(await cardNames(page), ['숫자 → 한글 금액', '견적서 · 거래명세서']);
    assert.equal(await page.evaluate(() => new URLSearchParams(location.search).get('q')), '한글 금액');
    assert.equal(await page.evaluate(() => history.length), historyLength);
    await screenshots(page, 'tools-hub-search');

    await field.fill('없는도구');
    await page.getByText('「없는도구」에 맞는 도구가 없어요').waitFor();
    await page.getByRole('button', { name: '모두 보기' }).click();
    assert.equal(await field.inputValue(), '');
    assert.equal(await page.evaluate(() => document.activeElement?.getAttribute('type')), 'search');
    assert.equal(await page.evaluate(() => location.search), '');

    await field.fill('pdf');
    await field.press('Escape');
    assert.equal(await field.inputValue(), '');
    assert.equal((await cardNames(page)).length, 20);

    await page.getByRole('link', { name: /숫자 → 한글 금액/ }).click();
    await page.getByRole('heading', { name: '숫자 → 한글 금액', level: 1 }).waitFor();
    assert.equal(new URL(page.url()).pathname, '/tools/krw-hangul');
    assert.equal(await page.title(), '숫자 → 한글 금액 · 무료 도구 · 모아셈');
    await context.close();
  });

  test('a group page and a tool page show where they are, their head and the way back', async () => {
    const { page, context } = await openPage(browser, `${server.origin}/tools/bj`);
    await page.getByRole('heading', { name: '스트리머 계산기', level: 1 }).waitFor();
    await page.getByText('방송 수익 · 후원 실수령액 · 3.3% 세금을 바로 계산해요').first().waitFor();
    assert.equal((await cardNames(page)).length, 6);
    await screenshots(page, 'tools-group');

    await page.goto(`${server.origin}/tools/img-resize`);
    await page.getByRole('heading', { name: '이미지 크기 · 형식 바꾸기', level: 1 }).waitFor();
    const crumbs = page.getByRole('navigation', { name: '위치' });
    assert.deepEqual(await crumbs.getByRole('listitem').allTextContents(), ['무료 도구', '문서 · 파일', '이미지 크기 · 형식 바꾸기']);
    await page.getByText('파일은 이 기기에서만 처리돼요').waitFor();
    const related = page.getByRole('region', { name: '같이 쓰면 좋은 도구' });
    assert.deepEqual(await related.locator('.hub-card-name').allTextContents(), ['이미지 → PDF', 'PDF 합치기', 'PDF 나누기 · 페이지 빼기']);
    assert.equal(
      await page.locator('meta[name="description"]').getAttribute('content'),
      '이미지 크기 · 형식 바꾸기: 사진 크기를 줄이고 JPG · PNG · WebP로 바꿔요. 가입 없이 바로 쓰는 무료 도구.',
    );
    assert.equal(await page.locator('link[rel="canonical"]').getAttribute('href'), `${server.origin}/tools/img-resize`);

    await crumbs.getByRole('link', { name: '문서 · 파일' }).click();
    await page.getByRole('heading', { name: '문서 · 파일', level: 1 }).waitFor();
    await page.getByRole('link', { name: '모아셈로 후원 정산하기' }).click();
    await page.waitForURL(`${server.origin}/`);
    assert.equal(await page.locator('link[rel="canonical"]').count(), 0);
    await context.close();
  });

  test('an unknown tool path keeps its path when searching', async () => {
    const { page, context } = await openPage(browser, `${server.origin}/tools/no-such`);
    await page.getByText('찾는 도구가 없어요. 아래 목록에서 골라 주세요.').waitFor();
    await page.getByRole('searchbox', { name: '도구 찾기' }).fill('pdf');
    await page.getByRole('link', { name: /PDF 합치기/ }).waitFor();
    assert.equal(await page.getByRole('link', { name: /글자 수 세기/ }).count(), 0);
    assert.equal(await page.evaluate(() => location.pathname + location.search), '/tools/no-such?q=pdf');
    await page.getByText('찾는 도구가 없어요. 아래 목록에서 골라 주세요.').waitFor();
    await context.close();
  });

  test('a calculator answers as the user types, from the engine', async () => {
    const { page, context } = await openPage(browser, `${server.origin}/tools/bj-net`);
    await page.getByRole('heading', { name: '후원 → 실수령액', level: 1 }).waitFor();
    await page.getByText('금액을 넣으면 여기에 실수령액이 나와요').waitFor();
    await page.getByRole('textbox', { name: '후원 금액' }).pressSequentially('1000000');
    const result = page.getByRole('region', { name: '계산 결과' });
    await result.getByText('580,200원').first().waitFor();
    await result.getByText('400,000원').first().waitFor();
    await result.getByText('18,000원').first().waitFor();
    assert.equal(await page.getByRole('textbox', { name: '후원 금액' }).inputValue(), '1,000,000');
    await screenshots(page, 'tools-bj-net');
    await page.getByRole('switch', { name: '3.3% 떼기' }).click();
    await page.waitForFunction(() => document.querySelector('.calc-result-value strong')?.textContent === '600,000');
    assert.equal(await result.getByText('지방소득세 0.3%').count(), 0);

    await page.goto(`${server.origin}/tools/tax-33`);
    await page.getByRole('button', { name: '부가세 빼기' }).click();
    await page.getByRole('textbox', { name: '합계 금액' }).fill('11000');
    await page.getByRole('region', { name: '계산 결과' }).getByText('10,000원').first().waitFor();
    await page.getByRole('textbox', { name: '합계 금액' }).fill('11005');
    await page.getByText('공급가 + 부가세가 딱 11,005원이 되는 금액이 없어요. 가장 가까운 값(합계 11,004원)을 보여 줘요.').waitFor();
    await screenshots(page, 'tools-tax-33');
    await context.close();
  });
});
