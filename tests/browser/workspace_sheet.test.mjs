// The workspace sheet as a person uses it, over the engine's workspace
// records in the worker: add, rename, switch and remove (the file stays),
// the password-sealed settings file out and back in, and the store's writes
// while signed in (the test build can be given an account), including the
// failure text when storage cannot be written.

import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { after, before, describe, test } from 'node:test';
import { buildPages, launchChromium, openPage as openHarnessPage, serve, SUITE_TIMEOUT_MS } from './harness.mjs';
import { fixture, queueOpenedFiles, screenshots } from './shellPage.mjs';

let server;
let browser;

before(async () => {
  server = await serve(await buildPages('workspace-sheet'));
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  await server?.close();
});

const FILE = fixture('3회차_후원내역.csv');

// The first workspace operation starts the engine's worker and compiles its
// module: on a loaded machine that can take a while.
async function openPage(...args) {
  const opened = await openHarnessPage(...args);
  opened.context.setDefaultTimeout(20_000);
  return opened;
}
const PASSWORD = '다른 기기로 옮길 비밀번호';

function signedIn(account) {
  window.__MOASEM_TEST_ACCOUNT__ = account;
}

/** localStorage whose writes of the open state fail, as a full storage does. */
function failingStateWrites() {
  const setItem = Storage.prototype.setItem;
  Storage.prototype.setItem = function (key, value) {
    if (key.startsWith('moasem:payout:v1@')) throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
    return setItem.call(this, key, value);
  };
}

const sheet = (page) => page.getByRole('dialog', { name: '작업공간' });
const openSheet = async (page) => {
  await page.getByRole('button', { name: /^작업공간: / }).click();
  await sheet(page).waitFor();
};
const addWorkspace = async (page, name) => {
  await openSheet(page);
  await page.getByPlaceholder('예: A팀').fill(name);
  await page.getByRole('button', { name: '만들고 열기' }).click();
  await sheet(page).waitFor({ state: 'detached' });
  await page.getByRole('button', { name: `작업공간: ${name || '작업공간 2'}` }).waitFor();
};

describe('workspaces', { timeout: SUITE_TIMEOUT_MS * 2 }, () => {
  test('add, rename, switch and remove; the loaded file stays', async () => {
    const { page, context, errors } = await openPage(browser, `${server.origin}/app`);
    await page.getByRole('button', { name: '작업공간: 기본' }).waitFor();
    await queueOpenedFiles(page, [FILE]);
    const label = page.locator('.file-label').getByText(FILE.name);
    await label.waitFor();

    await addWorkspace(page, 'A팀');
    await label.waitFor();

    await openSheet(page);
    await sheet(page).getByText('엑셀(팀)마다 요율 · 계좌 · 엔터를 따로 둬요. 바꾸면 올린 후원 파일은 그대로 두고 설정만 바뀌어요.').waitFor();
    await sheet(page).getByText('지금 열린 작업공간').waitFor();
    await sheet(page).getByText('창을 닫거나 새로 고치면 이 화면이 비워져요.', { exact: false }).waitFor();
    await sheet(page).getByRole('link', { name: '로그인' }).waitFor();
    await screenshots(page, 'workspace-sheet');
    await page.getByRole('button', { name: '기본 이름 바꾸기' }).click();
    await page.getByLabel('기본 새 이름').fill('  본사  ');
    await page.keyboard.press('Enter');
    await page.getByRole('button', { name: '본사 열기' }).click();
    await page.getByRole('button', { name: '작업공간: 본사' }).waitFor();
    await label.waitFor();

    await page.getByRole('button', { name: 'A팀 지우기' }).click();
    await page.getByText('A팀 작업공간을 지우면 요율 · 계좌 · 엔터 · 시즌 확정 기록이 함께 지워져요', { exact: true }).waitFor();
    await page.getByRole('alertdialog').getByRole('button', { name: '그만두기' }).click();
    await page.getByRole('button', { name: '본사 지우기' }).click();
    await page.getByText('본사 작업공간을 지우면 요율 · 계좌 · 엔터 · 시즌 확정 기록이 함께 지워져요. 다른 작업공간이 열려요').waitFor();
    await screenshots(page, 'workspace-remove-strip', [[1440, 900]]);
    await page.getByRole('alertdialog').getByRole('button', { name: '지우기' }).click();
    await page.getByRole('button', { name: '작업공간: A팀' }).waitFor();
    assert.equal(await page.getByRole('button', { name: /지우기$/ }).count(), 0, 'the only workspace cannot be removed');
    await page.keyboard.press('Escape');
    await sheet(page).waitFor({ state: 'detached' });
    assert.equal(await page.evaluate(() => document.activeElement?.getAttribute('aria-label')), '작업공간: A팀');
    await label.waitFor();
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('the sheet keeps the keyboard inside and gives the focus back when closed', async () => {
    const { page, context } = await openPage(browser, `${server.origin}/app`);
    await page.getByRole('button', { name: '작업공간: 기본' }).focus();
    await page.keyboard.press('Enter');
    await sheet(page).waitFor();
    const focusedLabel = () => page.evaluate(() => document.activeElement?.getAttribute('aria-label') ?? document.activeElement?.textContent);
    assert.equal(await focusedLabel(), '닫기');
    await page.keyboard.press('Shift+Tab');
    assert.equal(await page.evaluate(() => !!document.activeElement?.closest('[role=dialog]')), true, 'Shift+Tab from the first control stays inside');
    for (let i = 0; i < 12; i++) await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => !!document.activeElement?.closest('[role=dialog]')), true, 'Tab never leaves the sheet');
    await page.keyboard.press('Escape');
    await sheet(page).waitFor({ state: 'detached' });
    assert.equal(await focusedLabel(), '작업공간: 기본');
    await context.close();
  });

  test('a blank name becomes 작업공간 {n}', async () => {
    const { page, context } = await openPage(browser, `${server.origin}/app`);
    await addWorkspace(page, '   ');
    await context.close();
  });
});

describe('the settings file', { timeout: SUITE_TIMEOUT_MS * 2 }, () => {
  test('exports every workspace with a password and imports it back; a wrong password is refused', async () => {
    const { page, context, errors } = await openPage(browser, `${server.origin}/app`);
    await addWorkspace(page, 'A팀');
    await openSheet(page);
    await page.getByRole('button', { name: '파일로 내보내기' }).click();
    await page.getByText('작업공간 2개의 요율 · 계좌 · 엔터를 비밀번호로 잠가 파일 하나로 저장해요.').waitFor();
    const lock = page.getByRole('button', { name: '잠가서 저장' });
    assert.equal(await lock.isDisabled(), true);
    await page.getByLabel('파일 비밀번호 (10자 이상)').fill('짧은암호');
    await page.getByText('10자 이상으로 정해 주세요').waitFor();
    await page.getByLabel('파일 비밀번호 (10자 이상)').fill(PASSWORD);
    await page.getByLabel('한 번 더').fill(PASSWORD + '!');
    await page.getByText('두 비밀번호가 달라요').waitFor();
    assert.equal(await lock.isDisabled(), true);
    await page.getByLabel('한 번 더').fill(PASSWORD);
    await screenshots(page, 'settings-export');
    const download = page.waitForEvent('download');
    await lock.click();
    const saved = await download;
    const name = saved.suggestedFilename();
    assert.match(name, /^정산설정_\d{4}-\d{2}-\d{2}\.json$/);
    await page.getByText(`${name} 을(를) 저장했어요. 다른 기기에서 「파일에서 가져오기」로 열어요`).waitFor();
    const fileText = await readFile(await saved.path(), 'utf8');
    const file = JSON.parse(fileText);
    assert.equal(file.app, 'moasem');
    assert.equal(file.workspaces, 2);
    assert.deepEqual(file.kdf.alg, 'PBKDF2-SHA256');
    assert.equal(file.kdf.iter, 600000);

    // Change things, then bring the file back.
    await page.getByRole('button', { name: '기본 지우기' }).click();
    await page.getByRole('alertdialog').getByRole('button', { name: '지우기' }).click();
    await page.getByRole('button', { name: '파일에서 가져오기' }).click();
    const chooser = page.waitForEvent('filechooser');
    await page.getByText('설정 파일 고르기').click();
    await (await chooser).setFiles({ name, mimeType: 'application/json', buffer: Buffer.from(fileText) });
    await page.getByText(`${name} · 작업공간 2개`).waitFor();
    await page.getByLabel('파일 비밀번호', { exact: true }).fill('틀린 비밀번호입니다');
    await page.getByRole('button', { name: '열기', exact: true }).click();
    await page.getByText('비밀번호가 맞지 않아요').waitFor();
    await page.getByLabel('파일 비밀번호', { exact: true }).fill(PASSWORD);
    await page.getByRole('button', { name: '열기', exact: true }).click();
    await page.getByText('지금 작업공간 1개를 이 파일의 작업공간 2개(기본, A팀)로 바꿔요. 지금 설정은 남지 않아요.').waitFor();
    await screenshots(page, 'settings-import-confirm');
    await page.getByRole('button', { name: '바꾸기', exact: true }).click();
    await page.getByText('작업공간 2개를 가져왔어요').waitFor();
    await page.getByRole('button', { name: '기본 열기' }).waitFor();
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('a file that is not a settings file says so', async () => {
    const { page, context } = await openPage(browser, `${server.origin}/app`);
    await openSheet(page);
    await page.getByRole('button', { name: '파일에서 가져오기' }).click();
    let chooser = page.waitForEvent('filechooser');
    await page.getByText('설정 파일 고르기').click();
    await (await chooser).setFiles({ name: '메모.json', mimeType: 'application/json', buffer: Buffer.from('{"hello":1}') });
    await page.getByText('메모.json: 모아셈 설정 파일이 아니에요').first().waitFor();
    chooser = page.waitForEvent('filechooser');
    await page.getByText('메모.json: 모아셈 설정 파일이 아니에요').first().click();
    const broken = { app: 'moasem', type: 'settings', v: 1, workspaces: 1, kdf: { alg: 'PBKDF2-SHA256', iter: 5, salt: 'AAAA' }, ciphertext: 'AAAA' };
    await (await chooser).setFiles({ name: '깨진.json', mimeType: 'application/json', buffer: Buffer.from(JSON.stringify(broken)) });
    await page.getByLabel('파일 비밀번호', { exact: true }).fill('아무 비밀번호나 넣어요');
    await page.getByRole('button', { name: '열기', exact: true }).click();
    await page.getByText('파일을 읽지 못했어요. 원래 오류: 보관함 형식이 맞지 않아요 (열쇠 설정 PBKDF2-SHA256 · 5회)').waitFor();
    await context.close();
  });
});

describe('storage while signed in', { timeout: SUITE_TIMEOUT_MS * 2 }, () => {
  test('the page stores its records under the keys the engine names', async () => {
    const { page, context } = await openPage(browser, `${server.origin}/app`);
    await page.getByRole('tab', { name: '정산' }).waitFor();
    const [engine, page_] = await page.evaluate(async () => [await window.__moasemTest.engine.call('storageKeys', {}), window.__moasemTest.storageKeys]);
    assert.deepEqual(page_.ACCOUNT_SCOPED_KEYS, engine.accountScoped);
    assert.equal(engine.accountSeparator, '@');
    assert.equal(page_.PAYOUT_STATE_KEY, engine.payoutState);
    assert.equal(page_.WORKSPACES_KEY, engine.workspaces);
    assert.equal(page_.PRESETS_KEY, engine.presets);
    assert.equal(page_.DOC_SETTINGS_KEY, engine.docSettings);
    assert.equal(page_.NOTEBOOK_KEY, engine.notebook);
    assert.equal(page_.VAULT_KEY_PREFIX, engine.vaultKeyPrefix);
    assert.equal(page_.VAULT_DIRTY_PREFIX, engine.vaultDirtyPrefix);
    assert.equal(page_.OVERVIEW_VIEW_KEY, engine.overviewView);
    assert.equal(page_.RANK_WON_KEY, engine.rankWon);
    assert.equal(page_.OLD_PERSIST_FLAG_KEY, engine.oldPersistFlag);
    assert.equal(page_.SETTLE_OVERVIEW_KEY, engine.settleOverview);
    assert.equal(page_.JOIN_KEY, engine.join);
    assert.equal(page_.LOGIN_RETURN_KEY, engine.loginReturn);
    await context.close();
  });

  test('the workspaces are written under the account and come back after a reload', async () => {
    const { page, context } = await openPage(browser, `${server.origin}/app`, { inits: [[signedIn, 'u1']] });
    await addWorkspace(page, 'A팀');
    const keys = await page.evaluate(() => Object.keys(localStorage).sort());
    assert.deepEqual(keys, ['moasem:payout:v1@u1', 'moasem:workspaces:v1@u1']);
    await page.reload();
    await page.getByRole('button', { name: '작업공간: A팀' }).waitFor();
    await openSheet(page);
    await sheet(page).getByText('요율 · 계좌 · 엔터를 내 계정으로 이 브라우저에 저장해요. 다음 시즌에도 불러와요').waitFor();
    await context.close();
  });

  test('unscoped records of an older version move under the account at start', async () => {
    const { page, context } = await openPage(browser, `${server.origin}/`, { inits: [[signedIn, 'u2']] });
    await page.evaluate(() => {
      localStorage.clear();
      localStorage.setItem('moasem:persist', '1');
      localStorage.setItem('moasem:workspaces:v1', JSON.stringify({ active: 'w1', list: [{ id: 'main', name: '기본' }, { id: 'w1', name: '예전 팀' }], others: {} }));
    });
    await page.goto(`${server.origin}/app`);
    await page.getByRole('button', { name: '작업공간: 예전 팀' }).waitFor();
    assert.deepEqual(await page.evaluate(() => Object.keys(localStorage).sort()), ['moasem:workspaces:v1@u2']);
    await context.close();
  });

  test('storage that cannot be written shows the failure text and the work goes on in memory', async () => {
    const { page, context, errors } = await openPage(browser, `${server.origin}/app`, { inits: [[signedIn, 'u3'], failingStateWrites] });
    await queueOpenedFiles(page, [FILE]);
    await addWorkspace(page, 'A팀');
    await page
      .getByText('이 브라우저에 저장하지 못했어요. 창을 닫으면 바꾼 내용이 사라질 수 있어요. 원래 오류: The quota has been exceeded.')
      .first()
      .waitFor();
    await addWorkspace(page, 'B팀');
    await page.locator('.file-label').getByText(FILE.name).waitFor();
    await screenshots(page, 'storage-failure');
    assert.deepEqual(errors, []);
    await context.close();
  });
});
