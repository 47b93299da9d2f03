// The encrypted vault in the browser: created with its recovery key shown
// once, opened in a second browser with the password, edits saved after the
// pause, two devices editing the same revision meeting the conflict,
// with both ways out, a server fault retried after its delay, and "clear
// this device" on sign-out; the real client library against the real servers.

import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { mailboxCode } from '../account/harness.mjs';
import { artifacts, startAccountPages } from './accountPages.mjs';

const PASSWORD = 'moasem-vault-pass';
let pages;
let servers;
let web;
let browser;

before(async () => {
  pages = await startAccountPages('account-vault', { MOASEM_OTP_RESEND_INTERVAL: '1' });
  ({ web, servers, browser } = pages);
});

after(async () => {
  await pages?.stop();
});

async function signedInPage(email, size = { width: 1440, height: 900 }) {
  const context = await browser.newContext({ viewport: size });
  context.setDefaultTimeout(15_000);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error));
  await page.goto(`${web.origin}/login`);
  await page.getByLabel('이메일').fill(email);
  await page.getByRole('button', { name: '코드 받기' }).click();
  const field = page.getByLabel(`${email}로 보낸 6자리 코드`);
  await field.waitFor();
  await field.fill(await mailboxCode(servers, email));
  await page.getByRole('button', { name: '로그인', exact: true }).click();
  await page.waitForURL(`${web.origin}/my`);
  return { page, context, errors };
}

const shot = (page, name) => page.screenshot({ path: path.join(artifacts, `${name}.png`) });

/**
 * Adds a workspace from the app screen; `reload` opens the app afresh first
 * and waits for the vault to open (edits made while it loads give way to the
 * account's copy).
 */
async function addWorkspace(page, name, reload = true) {
  if (reload) {
    await page.goto(`${web.origin}/app`);
    await page.getByRole('link', { name: '계정에 저장됨' }).waitFor();
  }
  await page.getByRole('button', { name: /^작업공간: / }).click();
  await page.getByPlaceholder('예: A팀').fill(name);
  await page.getByRole('button', { name: '만들고 열기' }).click();
  await page.getByRole('button', { name: `작업공간: ${name}` }).waitFor();
}

/** Moves within the page, as its own links do, so the window keeps its state. */
async function goInApp(page, to) {
  await page.evaluate((where) => {
    history.pushState(null, '', where);
    dispatchEvent(new PopStateEvent('popstate'));
  }, to);
}

const vaultRev = async (email) =>
  Number(
    await servers.sql(
      `select v.rev from public.vaults v join auth.users u on u.id = v.user_id where u.email = '${email}'`,
    ),
  );

describe('vault', { timeout: 180_000 }, () => {
  test('create, recovery key once, unlock elsewhere, wrong password, saves after the pause, conflicts', async () => {
    const email = `vault-${Date.now()}@example.com`;
    const a = await signedInPage(email);
    await a.page.getByRole('heading', { name: '보관 비밀번호 정하기' }).waitFor();
    await a.page.getByLabel('보관 비밀번호 (10자 이상)').fill('short');
    await a.page.getByText('10자 이상으로 정해 주세요').waitFor();
    await a.page.getByLabel('보관 비밀번호 (10자 이상)').fill(PASSWORD);
    await a.page.getByLabel('한 번 더').fill(PASSWORD + 'x');
    await a.page.getByText('두 비밀번호가 달라요').waitFor();
    await shot(a.page, 'account-vault-new-1440');
    await a.page.getByLabel('한 번 더').fill(PASSWORD);
    await a.page.getByRole('button', { name: '보관함 만들기' }).click();

    await a.page.getByRole('heading', { name: '복구 키' }).waitFor();
    const recovery = (await a.page.getByText(/^([0-9A-Z]{4}-){7}[0-9A-Z]{4}$/).textContent()).trim();
    assert.match(recovery, /^([0-9A-HJKMNP-TV-Z]{4}-){7}[0-9A-HJKMNP-TV-Z]{4}$/);
    await shot(a.page, 'account-vault-recovery-1440');
    await a.page.setViewportSize({ width: 1024, height: 640 });
    await shot(a.page, 'account-vault-recovery-1024');
    await a.page.setViewportSize({ width: 1440, height: 900 });
    const download = a.page.waitForEvent('download');
    await a.page.getByRole('button', { name: '파일로 받기' }).click();
    const file = await download;
    assert.equal(file.suggestedFilename(), '모아셈_복구키.txt');
    assert.equal(await readFile(await file.path(), 'utf8'), `모아셈 복구 키\n${recovery}\n`);
    await a.page.getByText('복구 키 파일을 저장했어요').waitFor();
    const done = a.page.getByRole('button', { name: '완료' });
    assert.equal(await done.isDisabled(), true);
    await a.page.getByLabel('복구 키를 따로 보관했어요').check();
    await done.click();
    await a.page.getByText('고칠 때마다 계정에 잠가 저장해요.', { exact: false }).waitFor();
    await a.page.reload();
    await a.page.getByText('고칠 때마다 계정에 잠가 저장해요.', { exact: false }).waitFor();
    assert.equal(await a.page.getByText(recovery).count(), 0, 'the recovery key is shown once');
    await shot(a.page, 'account-vault-ready-1440');
    const dump = await servers.sql('select ciphertext from public.vaults');
    assert.ok(!dump.includes('기본'), 'only ciphertext reaches the server');

    // An edit is saved after the pause.
    const rev1 = await vaultRev(email);
    await addWorkspace(a.page, 'A팀');
    for (let i = 0; i < 50 && (await vaultRev(email)) === rev1; i++) await a.page.waitForTimeout(200);
    assert.equal(await vaultRev(email), rev1 + 1);

    // A second browser opens it with the password, and gets the edit.
    const b = await signedInPage(email, { width: 1024, height: 640 });
    await b.page.getByRole('heading', { name: '보관함 열기' }).waitFor();
    await shot(b.page, 'account-vault-locked-1024');
    await b.page.getByLabel('보관 비밀번호').fill('not-the-password');
    await b.page.getByRole('button', { name: '열기', exact: true }).click();
    await b.page.getByText('보관 비밀번호가 맞지 않아요').waitFor();
    await b.page.getByLabel('보관 비밀번호').fill(PASSWORD);
    await b.page.getByRole('button', { name: '열기', exact: true }).click();
    await b.page.getByText('고칠 때마다 계정에 잠가 저장해요.', { exact: false }).waitFor();
    await b.page.goto(`${web.origin}/app`);
    await b.page.getByRole('button', { name: '작업공간: A팀' }).waitFor();

    // Both edit the same revision: the second to save meets the conflict.
    const rev2 = await vaultRev(email);
    await addWorkspace(a.page, 'B팀');
    for (let i = 0; i < 50 && (await vaultRev(email)) === rev2; i++) await a.page.waitForTimeout(200);
    await addWorkspace(b.page, 'C팀', false);
    await b.page.getByRole('link', { name: '다른 기기와 다름' }).click();
    await b.page.getByText('다른 기기에서 먼저 고쳤어요. 어느 쪽으로 맞출까요?').waitFor();
    await shot(b.page, 'account-vault-conflict-1024');
    await b.page.getByRole('button', { name: '계정 것 불러오기' }).click();
    await b.page.getByText('고칠 때마다 계정에 잠가 저장해요.', { exact: false }).waitFor();
    await goInApp(b.page, '/app');
    await b.page.getByRole('button', { name: '작업공간: B팀' }).waitFor();

    // Once more, now keeping this device's copy.
    const rev3 = await vaultRev(email);
    await addWorkspace(a.page, 'D팀');
    for (let i = 0; i < 50 && (await vaultRev(email)) === rev3; i++) await a.page.waitForTimeout(200);
    await addWorkspace(b.page, 'E팀', false);
    await b.page.getByRole('link', { name: '다른 기기와 다름' }).click();
    await b.page.getByText('다른 기기에서 먼저 고쳤어요. 어느 쪽으로 맞출까요?').waitFor();
    await b.page.getByRole('button', { name: '이 기기 것으로 덮어쓰기' }).click();
    await b.page.getByText('고칠 때마다 계정에 잠가 저장해요.', { exact: false }).waitFor();
    assert.equal(await vaultRev(email), rev3 + 2);

    // A failed save is shown and retried by itself after five seconds.
    const rev4 = await vaultRev(email);
    const fault = await fetch(`${servers.url}/auth/v1/dev/faults`, {
      method: 'POST',
      body: JSON.stringify({ method: 'PATCH', path: '/rest/v1/vaults', status: 500, count: 1 }),
    });
    assert.equal(fault.status, 204);
    await addWorkspace(a.page, 'F팀');
    await a.page.getByRole('link', { name: '저장 못 함' }).waitFor();
    const failedAt = Date.now();
    for (let i = 0; i < 125 && (await vaultRev(email)) === rev4; i++) await a.page.waitForTimeout(200);
    assert.ok(Date.now() - failedAt > 3000, 'the retry waits');
    assert.equal(await vaultRev(email), rev4 + 1);

    // A third browser opens it with the recovery key typed loosely, and sets a new password.
    const c = await signedInPage(email);
    await c.page.getByRole('heading', { name: '보관함 열기' }).waitFor();
    await c.page.getByRole('button', { name: '비밀번호를 잊었어요 (복구 키로 열기)' }).click();
    await c.page.getByLabel('복구 키', { exact: true }).fill('AAAA-BBBB-CCCC-DDDD-EEEE-FFFF-GGGG-HHHH');
    await c.page.getByLabel('보관 비밀번호 (10자 이상)').fill('a-new-vault-pass');
    await c.page.getByLabel('한 번 더').fill('a-new-vault-pass');
    await c.page.getByRole('button', { name: '열고 새 비밀번호로' }).click();
    await c.page.getByText('복구 키가 맞지 않아요').waitFor();
    await c.page.getByLabel('복구 키', { exact: true }).fill(` ${recovery.toLowerCase().replaceAll('-', ' ')} `);
    await c.page.getByRole('button', { name: '열고 새 비밀번호로' }).click();
    await c.page.getByText('고칠 때마다 계정에 잠가 저장해요.', { exact: false }).waitFor();

    // Signing out with "clear this device" takes the account's settings off this browser too.
    const stored = () =>
      c.page.evaluate(() => Object.keys(localStorage).filter((k) => k.includes('@') || k.startsWith('moasem:vault-')));
    assert.ok((await stored()).some((k) => k.startsWith('moasem:workspaces:v1@')), 'the settings were kept here');
    await c.page.getByRole('button', { name: '이 기기 설정도 지우고 로그아웃' }).click();
    await c.page.getByRole('button', { name: '코드 받기' }).waitFor();
    assert.deepEqual(await stored(), []);
    await goInApp(c.page, '/app');
    await c.page.getByRole('button', { name: '작업공간: 기본' }).waitFor();
    assert.equal(await c.page.getByRole('button', { name: '작업공간: F팀' }).count(), 0);
    await c.context.close();

    assert.deepEqual(a.errors, []);
    assert.deepEqual(b.errors, []);
    await a.context.close();
    await b.context.close();
  });
});
