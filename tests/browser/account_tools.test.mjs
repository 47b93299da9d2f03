// The issuer of the payment slip and of the quote is kept on this device for
// the signed-in member only: signed in, the fields come back from what that
// member saved; another member, or nobody signed in, sees none of it. The
// real client library against the real servers on loopback.

import assert from 'node:assert/strict';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { mailboxCode } from '../account/harness.mjs';
import { artifacts, startAccountPages } from './accountPages.mjs';

let pages;
let servers;
let web;
let browser;

before(async () => {
  pages = await startAccountPages('account-tools', { MOASEM_OTP_RESEND_INTERVAL: '1' });
  ({ web, servers, browser } = pages);
});

after(async () => {
  await pages?.stop();
});

async function signIn(page, email) {
  await page.goto(`${web.origin}/login`);
  await page.getByLabel('이메일').fill(email);
  await page.getByRole('button', { name: '코드 받기' }).click();
  const field = page.getByLabel(`${email}로 보낸 6자리 코드`);
  await field.waitFor();
  await field.fill(await mailboxCode(servers, email));
  await page.getByRole('button', { name: '로그인', exact: true }).click();
  await page.waitForURL(`${web.origin}/my`);
  await page.getByText(email).first().waitFor();
}

async function signOut(page) {
  await page.goto(`${web.origin}/my`);
  await page.getByRole('button', { name: '로그아웃', exact: true }).click();
  await page.getByRole('button', { name: '코드 받기' }).waitFor();
}

async function openTool(page, tool, heading) {
  await page.goto(`${web.origin}/tools/${tool}`);
  await page.getByRole('heading', { name: heading, level: 1 }).waitFor();
}

const PAYER = [
  ['지급자 상호', '모아 엔터'],
  ['대표', '김모아'],
  ['연락처', '02-123-4567'],
];
const SUPPLIER = [
  ['공급자 상호', '모아 스튜디오'],
  ['대표자', '이공급'],
  ['사업자등록번호', '123-45-67891'],
  ['주소', '서울시 마포구 1'],
  ['연락처', '010-9876-5432'],
];

const openSlip = (page) => openTool(page, 'bj-slip', '스트리머 지급 명세서');
const openQuote = (page) => openTool(page, 'quote', '견적서 · 거래명세서');

async function fieldValues(page, fields) {
  const values = [];
  for (const [name] of fields) values.push(await page.getByRole('textbox', { name, exact: true }).inputValue());
  return values;
}

async function fillFields(page, fields) {
  for (const [name, value] of fields) await page.getByRole('textbox', { name, exact: true }).fill(value);
}

/** The tool keys kept in this page's storage, by name. */
const toolKeys = (page) =>
  page.evaluate(() =>
    Object.fromEntries(
      Object.keys(localStorage)
        .filter((key) => key.startsWith('mo.tools.'))
        .map((key) => [key, localStorage.getItem(key)]),
    ),
  );

const userId = (email) => servers.sql(`select id from auth.users where email = '${email}'`);

describe('remembered issuer', { timeout: 180_000 }, () => {
  test('kept for the member who typed it, never for another member or nobody', async () => {
    const context = await browser.newContext({ viewport: { width: 1440, height: 900 }, locale: 'ko-KR' });
    context.setDefaultTimeout(15_000);
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error));
    const first = `issuer-a-${Date.now()}@example.com`;
    const second = `issuer-b-${Date.now()}@example.com`;
    const empty = (fields) => fields.map(() => '');

    // Nobody signed in: what is typed is not kept.
    await openSlip(page);
    await fillFields(page, PAYER);
    await page.reload();
    await page.getByRole('heading', { name: '스트리머 지급 명세서', level: 1 }).waitFor();
    assert.deepEqual(await fieldValues(page, PAYER), empty(PAYER));
    assert.deepEqual(await toolKeys(page), {});

    // Member A types the payer and the supplier; both come back after a reload.
    await signIn(page, first);
    const firstId = await userId(first);
    await openSlip(page);
    assert.deepEqual(await fieldValues(page, PAYER), empty(PAYER));
    await fillFields(page, PAYER);
    await page.getByRole('textbox', { name: '총 후원액' }).pressSequentially('1000000');
    const preview = page.getByRole('region', { name: '지급 명세서 미리 보기' });
    await preview.getByText('지급자 모아 엔터').waitFor();
    await openQuote(page);
    await fillFields(page, SUPPLIER);
    const keys = await toolKeys(page);
    assert.deepEqual(Object.keys(keys).sort(), [
      `mo.tools.quote.supplier.v1@${firstId}`,
      `mo.tools.slip.payer.v1@${firstId}`,
    ]);
    assert.deepEqual(JSON.parse(keys[`mo.tools.slip.payer.v1@${firstId}`]), {
      name: '모아 엔터',
      ceo: '김모아',
      tel: '02-123-4567',
    });
    await openSlip(page);
    assert.deepEqual(
      await fieldValues(page, PAYER),
      PAYER.map(([, value]) => value),
    );
    await page.getByRole('textbox', { name: '총 후원액' }).pressSequentially('1000000');
    await preview.getByText('지급자 모아 엔터').waitFor();
    await page.screenshot({ path: path.join(artifacts, 'account-tools-slip-1440.png'), fullPage: true });
    await page.setViewportSize({ width: 1024, height: 640 });
    await page.screenshot({ path: path.join(artifacts, 'account-tools-slip-1024.png') });
    await page.setViewportSize({ width: 1440, height: 900 });
    await openQuote(page);
    assert.deepEqual(
      await fieldValues(page, SUPPLIER),
      SUPPLIER.map(([, value]) => value),
    );
    await page
      .getByRole('region', { name: '견적서 미리 보기' })
      .getByText('모아 스튜디오', { exact: false })
      .first()
      .waitFor();

    // Signed out: the fields are empty, and A's entries stay where they are.
    await signOut(page);
    await openSlip(page);
    assert.deepEqual(await fieldValues(page, PAYER), empty(PAYER));
    await openQuote(page);
    assert.deepEqual(await fieldValues(page, SUPPLIER), empty(SUPPLIER));
    assert.equal(await page.getByRole('region', { name: '견적서 미리 보기' }).getByText('모아 스튜디오').count(), 0);

    // Member B on the same device sees nothing of A's, and what B types is B's.
    await signIn(page, second);
    const secondId = await userId(second);
    await openSlip(page);
    assert.deepEqual(await fieldValues(page, PAYER), empty(PAYER));
    await openQuote(page);
    assert.deepEqual(await fieldValues(page, SUPPLIER), empty(SUPPLIER));
    await page.getByRole('textbox', { name: '공급자 상호', exact: true }).fill('다른 회사');
    assert.equal(
      (await toolKeys(page))[`mo.tools.quote.supplier.v1@${secondId}`],
      JSON.stringify({ name: '다른 회사', ceo: '', bizno: '', addr: '', tel: '' }),
    );
    // Clearing B's supplier removes B's entry only.
    await page.getByRole('button', { name: '공급자 지우기' }).click();
    assert.deepEqual(await fieldValues(page, SUPPLIER), empty(SUPPLIER));
    assert.deepEqual(Object.keys(await toolKeys(page)).sort(), [
      `mo.tools.quote.supplier.v1@${firstId}`,
      `mo.tools.slip.payer.v1@${firstId}`,
    ]);

    // A again: A's own payer and supplier are back.
    await signOut(page);
    await signIn(page, first);
    await openSlip(page);
    assert.deepEqual(
      await fieldValues(page, PAYER),
      PAYER.map(([, value]) => value),
    );
    await openQuote(page);
    assert.deepEqual(
      await fieldValues(page, SUPPLIER),
      SUPPLIER.map(([, value]) => value),
    );
    assert.deepEqual(errors, []);
    await context.close();
  });
});
