// Signing in as a person does it: the e-mail code read from the development
// mailbox, a wrong code, the session kept over a reload, and signing out;
// the real client library against the real servers on loopback.

import assert from 'node:assert/strict';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { mailboxCode } from '../account/harness.mjs';
import { artifacts, startAccountPages } from './accountPages.mjs';
import { fixture, queueOpenedFiles } from './shellPage.mjs';

let pages;
let servers;
let web;
let browser;

before(async () => {
  pages = await startAccountPages('account-signin');
  ({ web, servers, browser } = pages);
});

after(async () => {
  await pages?.stop();
});

async function newPage(size = { width: 1440, height: 900 }) {
  const context = await browser.newContext({ viewport: size });
  context.setDefaultTimeout(10_000);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error));
  return { page, context, errors };
}

async function askCode(page, email) {
  await page.getByLabel('이메일').fill(email);
  await page.getByRole('button', { name: '코드 받기' }).click();
  await page.getByText(`${email}로 보낸 6자리 코드`).waitFor();
}

describe('e-mail code sign-in', { timeout: 120_000 }, () => {
  test('sign up, wrong code, reload keeps the session, sign out', async () => {
    const { page, context, errors } = await newPage();
    await page.goto(`${web.origin}/signup`);
    await page.getByRole('heading', { name: '회원가입' }).waitFor();
    await page.getByText('처음이세요?').waitFor({ state: 'detached' });
    await page.getByText('이미 가입했나요?').waitFor();
    const send = page.getByRole('button', { name: '코드 받기' });
    assert.equal(await send.isDisabled(), true, 'no "@" yet');
    await page.screenshot({ path: path.join(artifacts, 'account-signup-1440.png') });
    await page.setViewportSize({ width: 1024, height: 640 });
    await page.screenshot({ path: path.join(artifacts, 'account-signup-1024.png') });
    await page.setViewportSize({ width: 1440, height: 900 });

    const email = `crew-${Date.now()}@example.com`;
    await askCode(page, email);
    const field = page.getByLabel(`${email}로 보낸 6자리 코드`);
    const join = page.getByRole('button', { name: '가입하기' });
    await field.pressSequentially('12a34');
    assert.equal(await field.inputValue(), '1234', 'letters vanish');
    await field.fill('12345');
    assert.equal(await join.isDisabled(), true, 'five digits are not enough');

    const code = await mailboxCode(servers, email);
    const wrong = code === '000000' ? '111111' : '000000';
    await field.fill(wrong);
    await join.click();
    await page.getByText('코드가 맞지 않거나 시간이 지났어요.', { exact: false }).waitFor();

    await field.fill(code);
    await join.click();
    await page.waitForURL(`${web.origin}/my`);
    await page.getByText(email).first().waitFor();
    await page.getByRole('heading', { name: '보관 비밀번호 정하기' }).waitFor();
    const stored = await page.evaluate(() =>
      Object.keys(localStorage).filter((name) => name.startsWith('moasem:auth:')),
    );
    assert.equal(stored.length, 1, 'the session is stored under the server name');

    await page.reload();
    await page.getByText(email).first().waitFor();
    await page.getByRole('heading', { name: '보관 비밀번호 정하기' }).waitFor();

    await page.evaluate(() => localStorage.setItem('moasem:vault-key:someone-else', 'x'));
    await page.getByRole('button', { name: '로그아웃' }).click();
    await page.getByRole('button', { name: '코드 받기' }).waitFor();
    const left = await page.evaluate(() =>
      Object.keys(localStorage).filter(
        (name) => name.startsWith('moasem:vault-key:') || name.startsWith('moasem:auth:'),
      ),
    );
    assert.deepEqual(left, []);
    await page.reload();
    await page.getByRole('button', { name: '코드 받기' }).waitFor();
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('provider sign-in in the browser goes to the provider and comes back signed in', async () => {
    const { page, context, errors } = await newPage();
    // The stand-in provider answers at once from hints added to its address.
    let hints = {};
    await page.route('**/auth/v1/authorize?**', (route) => {
      const url = new URL(route.request().url());
      for (const [name, value] of Object.entries(hints)) url.searchParams.set(name, value);
      return route.continue({ url: url.href });
    });
    await page.goto(`${web.origin}/login`);
    await page.getByRole('button', { name: '카카오 로그인' }).waitFor();
    const email = `google-${Date.now()}@example.com`;
    hints = { standin_email: email, standin_subject: `g-${Date.now()}` };
    await page.getByRole('button', { name: '구글 계정으로 계속하기' }).click();
    await page.waitForURL(`${web.origin}/my`);
    await page.getByText(email).first().waitFor();
    assert.equal(new URL(page.url()).hash, '', 'the tokens leave the address');

    // A Kakao identity without an e-mail is shown by its provider.
    await page.getByRole('button', { name: '로그아웃' }).click();
    hints = { standin_subject: `kakao-${Date.now()}` };
    await page.getByRole('button', { name: '카카오 로그인' }).click();
    await page.waitForURL(`${web.origin}/my`);
    await page.getByText('카카오 계정').first().waitFor();
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('with a file on screen, the sign-in form warns before a provider sign-in empties it', async () => {
    const { page, context, errors } = await newPage();
    const warning = page.getByText(
      '카카오 · 구글 로그인은 이 사이트를 잠시 떠났다 돌아와서, 지금 올린 파일과 설정이 비워져요. 하던 화면을 이어 가려면 아래 이메일 코드로 로그인해 주세요.',
    );
    await page.goto(`${web.origin}/login`);
    await page.getByRole('button', { name: '카카오 로그인' }).waitFor();
    assert.equal(await warning.count(), 0, 'nothing on screen to lose yet');

    await page.goto(`${web.origin}/app`);
    await queueOpenedFiles(page, [fixture('3회차_후원내역.csv')]);
    await page.locator('.file-label').getByText('3회차_후원내역.csv').waitFor();
    await page.getByRole('link', { name: '로그인', exact: true }).first().click();
    await warning.waitFor();
    await page.screenshot({ path: path.join(artifacts, 'account-login-warning-1440.png') });
    await page.setViewportSize({ width: 1024, height: 640 });
    await page.screenshot({ path: path.join(artifacts, 'account-login-warning-1024.png') });

    // Once the code is on its way, the providers and the warning give way to the code field.
    const email = `warned-${Date.now()}@example.com`;
    await askCode(page, email);
    assert.equal(await warning.count(), 0);
    assert.equal(await page.getByRole('button', { name: '카카오 로그인' }).count(), 0);
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('the login page offers the sign-up link and the stored session answers at start', async () => {
    const { page, context } = await newPage();
    await page.goto(`${web.origin}/login`);
    await page.getByRole('heading', { name: '로그인', exact: true }).waitFor();
    await page.getByRole('link', { name: '회원가입' }).first().waitFor();
    await page.getByText('로그인하면', { exact: true }).waitFor();
    await page.screenshot({ path: path.join(artifacts, 'account-login-1440.png') });
    await context.close();
  });
});
