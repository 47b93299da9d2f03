// The account in the desktop kind, against the real servers: the session and
// the vault's device key go to the host's protected store (here a stand-in of
// the host's secret commands, kept in this test), never into the page's
// storage; without a protected store the page keeps them and says so. A
// provider sign-in goes through the system browser and the relay page, whose
// code (or whole address) is pasted back.

import assert from 'node:assert/strict';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { mailboxCode } from '../account/harness.mjs';
import { artifacts, startAccountPages } from './accountPages.mjs';

const PASSWORD = 'moasem-desktop-pass';
let pages;
let servers;
let web;
let browser;

before(async () => {
  pages = await startAccountPages('account-desktop');
  ({ web, servers, browser } = pages);
});

after(async () => {
  await pages?.stop();
});

/**
 * A window of the desktop kind whose host answers the secret commands from
 * `secrets` (null: no protected store) and records the addresses it is asked
 * to open in the system browser in `opened`.
 */
async function desktopWindow(secrets, opened = []) {
  const context = await browser.newContext({ viewport: { width: 1440, height: 900 } });
  context.setDefaultTimeout(15_000);
  await context.exposeBinding('__hostSecrets', (_source, command, args) => {
    if (command === 'open_url') return void opened.push(args.url);
    if (command === 'secret_status') return { available: secrets !== null, reason: secrets ? '' : 'Secret Service에 닿지 못했어요' };
    if (!secrets) throw new Error('이 PC의 비밀 보관소를 쓸 수 없어요');
    if (command === 'secret_get') return secrets.get(args.name) ?? null;
    if (command === 'secret_set') return void secrets.set(args.name, args.value);
    if (command === 'secret_delete') return void secrets.delete(args.name);
    if (command === 'secret_delete_prefix') {
      for (const name of [...secrets.keys()]) if (name.startsWith(args.prefix)) secrets.delete(name);
      return null;
    }
    throw new Error(`쓸 수 없는 명령이에요: ${command}`);
  });
  await context.addInitScript(() => {
    window.__MOASEM_IPC__ = Object.freeze({
      invoke: async (command, args) => {
        if (String(command).startsWith('secret_') || command === 'open_url') return window.__hostSecrets(command, args ?? {});
        throw `쓸 수 없는 명령이에요: ${command}`;
      },
    });
  });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error));
  return { page, context, errors };
}

async function signIn(page, email) {
  await page.goto(`${web.origin}/login`);
  await page.getByLabel('이메일').fill(email);
  await page.getByRole('button', { name: '코드 받기' }).click();
  const field = page.getByLabel(`${email}로 보낸 6자리 코드`);
  await field.waitFor();
  await field.fill(await mailboxCode(servers, email));
  await page.getByRole('button', { name: '로그인', exact: true }).click();
  await page.waitForURL(`${web.origin}/my`);
}

const pageKeys = (page) => page.evaluate(() => Object.keys(localStorage));
const sessionName = () => `moasem:auth:${new URL(servers.url).host}`;

describe('desktop kind', { timeout: 180_000 }, () => {
  test('session and device key live in the protected store, across a reload, until sign-out', async () => {
    const secrets = new Map();
    const { page, context, errors } = await desktopWindow(secrets);
    const email = `desktop-${Date.now()}@example.com`;
    await signIn(page, email);
    const stored = JSON.parse(secrets.get(sessionName()));
    assert.ok(stored.access_token && stored.refresh_token, 'the session is in the protected store');
    const uid = stored.user.id;
    const keys = await pageKeys(page);
    assert.ok(!keys.includes(sessionName()), 'no session in the page storage');
    assert.equal(await page.evaluate((name) => localStorage.getItem(name), `${sessionName()}:user`), uid);
    assert.equal(await page.getByText('비밀 보관소(키링)를 찾지 못해서', { exact: false }).count(), 0);

    await page.getByRole('heading', { name: '보관 비밀번호 정하기' }).waitFor();
    await page.getByLabel('보관 비밀번호 (10자 이상)').fill(PASSWORD);
    await page.getByLabel('한 번 더').fill(PASSWORD);
    await page.getByRole('button', { name: '보관함 만들기' }).click();
    await page.getByLabel('복구 키를 따로 보관했어요').check();
    await page.getByRole('button', { name: '완료' }).click();
    await page.getByText('고칠 때마다 계정에 잠가 저장해요.', { exact: false }).waitFor();
    assert.ok(secrets.has(`moasem:vault-key:${uid}`), 'the device key is in the protected store');
    assert.ok(!(await pageKeys(page)).some((k) => k.startsWith('moasem:vault-key:')));

    // A restart opens the vault with the stored key, no password asked.
    await page.reload();
    await page.getByText('고칠 때마다 계정에 잠가 저장해요.', { exact: false }).waitFor();

    await page.getByRole('button', { name: '로그아웃', exact: true }).click();
    await page.getByRole('button', { name: '코드 받기' }).waitFor();
    assert.deepEqual([...secrets.keys()], [], 'sign-out leaves nothing in the protected store');
    assert.ok(!(await pageKeys(page)).some((k) => k.startsWith('moasem:auth:')));
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('without a protected store the page keeps the session and says so', async () => {
    const { page, context, errors } = await desktopWindow(null);
    await page.goto(`${web.origin}/login`);
    await page.getByText('비밀 보관소(키링)를 찾지 못해서', { exact: false }).waitFor();
    await page.screenshot({ path: path.join(artifacts, 'account-desktop-no-keyring-1440.png') });
    await page.setViewportSize({ width: 1024, height: 640 });
    await page.screenshot({ path: path.join(artifacts, 'account-desktop-no-keyring-1024.png') });
    const email = `desktop-plain-${Date.now()}@example.com`;
    await signIn(page, email);
    assert.ok((await pageKeys(page)).includes(sessionName()), 'the session stays in the page storage');
    await page.reload();
    await page.getByRole('heading', { name: '보관 비밀번호 정하기' }).waitFor();
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('a provider sign-in finishes through the relay page, by its address or by the bare code', async () => {
    const secrets = new Map();
    const opened = [];
    const { page, context, errors } = await desktopWindow(secrets, opened);
    // The system browser: the stand-in provider answers at once, the relay page shows the code.
    const system = await browser.newContext({ viewport: { width: 1024, height: 640 } });
    const relay = async (subject) => {
      const tab = await system.newPage();
      await tab.route('**/auth/v1/authorize?**', (route) => {
        const url = new URL(route.request().url());
        url.searchParams.set('standin_subject', subject);
        return route.continue({ url: url.href });
      });
      let address = null;
      tab.on('framenavigated', (frame) => {
        if (frame === tab.mainFrame() && frame.url().includes('/desktop-login.html?')) address ??= frame.url();
      });
      await tab.goto(opened.at(-1));
      await tab.getByRole('heading', { name: '설치본에 붙여 넣을 코드' }).waitFor();
      const code = (await tab.locator('#code').textContent()).trim();
      await tab.close();
      return { address, code };
    };

    await page.goto(`${web.origin}/login`);
    await page.getByRole('button', { name: '카카오 로그인' }).click();
    await page.getByRole('button', { name: '카카오 브라우저 다시 열기' }).waitFor();
    assert.match(opened.at(-1), /\/auth\/v1\/authorize\?.*code_challenge=/, 'the PKCE flow opens the system browser');
    assert.ok([...secrets.keys()].some((k) => k.endsWith('-code-verifier')), 'the verifier waits in the protected store');
    const field = page.getByLabel('브라우저에 나온 코드');
    await field.fill('0b6f6c1e-1111-4111-8111');
    await page.getByRole('button', { name: '로그인', exact: true }).click();
    await page.getByText('코드 모양이 아니에요.', { exact: false }).waitFor();
    const first = await relay(`kakao-desktop-${Date.now()}`);
    assert.match(first.address, /code=/);
    await field.fill(first.address);
    await page.getByRole('button', { name: '로그인', exact: true }).click();
    await page.waitForURL(`${web.origin}/my`);
    await page.getByText('카카오 계정').first().waitFor();
    await page.getByRole('button', { name: '로그아웃', exact: true }).click();

    await page.getByRole('button', { name: '구글 계정으로 계속하기' }).click();
    const second = await relay(`google-desktop-${Date.now()}`);
    await page.getByLabel('브라우저에 나온 코드').fill(second.code.toUpperCase());
    await page.getByRole('button', { name: '로그인', exact: true }).click();
    // A Google identity of the stand-in without an e-mail.
    await page.getByText('이메일 없는 계정').first().waitFor();
    assert.deepEqual([...secrets.keys()], [sessionName()], 'the session is in the protected store, the verifier gone');
    assert.deepEqual(errors, []);
    await system.close();
    await context.close();
  });
});
