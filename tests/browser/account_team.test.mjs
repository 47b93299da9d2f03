// Opening the vault with the team step, in the browser against the real
// servers: a vault kept from before a team that is gone returns to format 1
// with its notice, a failing membership query gives "load-failed" with its
// retry, and team members open the team's settings (and save to the team's
// row, not their own vault).

import assert from 'node:assert/strict';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { mailboxCode } from '../account/harness.mjs';
import { artifacts, startAccountPages } from './accountPages.mjs';

const PASSWORD = 'moasem-team-pass';
const READY = '고칠 때마다 계정에 잠가 저장해요.';
let pages;
let servers;
let web;
let browser;

before(async () => {
  pages = await startAccountPages('account-team', { MOASEM_OTP_RESEND_INTERVAL: '1' });
  ({ web, servers, browser } = pages);
});

after(async () => {
  await pages?.stop();
});

const shot = (page, name) => page.screenshot({ path: path.join(artifacts, `${name}.png`) });

/** Signs a new address in by its e-mail code and creates its vault; answers on the account page. */
async function userWithVault(email, size = { width: 1440, height: 900 }) {
  const context = await browser.newContext({ viewport: size });
  context.setDefaultTimeout(20_000);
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
  await page.getByLabel('보관 비밀번호 (10자 이상)').fill(PASSWORD);
  await page.getByLabel('한 번 더').fill(PASSWORD);
  await page.getByRole('button', { name: '보관함 만들기' }).click();
  await page.getByLabel('복구 키를 따로 보관했어요').check();
  await page.getByRole('button', { name: '완료' }).click();
  await page.getByText(READY, { exact: false }).waitFor();
  return { page, context, errors };
}

const sqlText = (text) => `'${text.replaceAll("'", "''")}'`;
const vaultOf = async (email) => {
  const [rev, format] = (
    await servers.sql(
      `select v.rev, v.format from public.vaults v join auth.users u on u.id = v.user_id where u.email = ${sqlText(email)}`,
    )
  ).split('\t');
  return { rev: Number(rev), format: Number(format) };
};

/**
 * Runs in the page: the signed-in user's session and device vault key, and
 * sealing as the vault does (AES-256-GCM, Base64 of IV then ciphertext).
 */
const inPage = `
  const b64 = (bytes) => btoa(String.fromCharCode(...bytes));
  const unb64 = (text) => Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
  const sessionName = Object.keys(localStorage).find((k) => k.startsWith('moasem:auth:'));
  const session = JSON.parse(localStorage.getItem(sessionName));
  const vaultKey = unb64(localStorage.getItem('moasem:vault-key:' + session.user.id));
  const seal = async (raw, plain) => {
    const key = await crypto.subtle.importKey('raw', raw, 'AES-GCM', false, ['encrypt']);
    const iv = crypto.getRandomValues(new Uint8Array(12));
    const body = new Uint8Array(await crypto.subtle.encrypt({ name: 'AES-GCM', iv }, key, plain));
    return b64(new Uint8Array([...iv, ...body]));
  };
  const text = (t) => new TextEncoder().encode(t);
  const rest = async (pathAndQuery, body) => {
    const res = await fetch(args.url + '/rest/v1/' + pathAndQuery, {
      method: 'POST',
      headers: { apikey: args.anonKey, Authorization: 'Bearer ' + session.access_token,
        'Content-Type': 'application/json', Prefer: 'return=representation' },
      body: JSON.stringify(body),
    });
    const answer = await res.json();
    if (!res.ok) throw new Error(JSON.stringify(answer));
    return answer;
  };
`;

/** The owner's team, made as creating one does: both texts sealed, both keys sealed with the owner's vault key. */
function createTeam(page, teamText, ownerText, { foreignKeys = false } = {}) {
  return page.evaluate(
    new Function(
      'args',
      `return (async () => { ${inPage}
        const teamKey = crypto.getRandomValues(new Uint8Array(32));
        const ownerKey = crypto.getRandomValues(new Uint8Array(32));
        // A vault made anew since joining has another key: the member's sealed keys no longer open.
        const sealWith = args.foreignKeys ? crypto.getRandomValues(new Uint8Array(32)) : vaultKey;
        const made = await rest('rpc/create_team', {
          p_format: 1,
          p_team_ciphertext: await seal(teamKey, text(args.teamText)),
          p_private_ciphertext: await seal(ownerKey, text(args.ownerText)),
          p_team_key: await seal(sealWith, teamKey),
          p_private_key: await seal(sealWith, ownerKey),
        });
        const row = Array.isArray(made) ? made[0] : made;
        return { teamId: row.id, teamKey: b64(teamKey) };
      })()`,
    ),
    { url: servers.url, anonKey: servers.anonKey, teamText, ownerText, foreignKeys },
  );
}

/** The team text as the server holds it, opened with the team key. */
async function openedTeamText(teamId, teamKey) {
  const sealed = Buffer.from(await servers.sql(`select team_ciphertext from public.teams where id = ${sqlText(teamId)}`), 'base64');
  const key = await crypto.subtle.importKey('raw', Buffer.from(teamKey, 'base64'), 'AES-GCM', false, ['decrypt']);
  const plain = await crypto.subtle.decrypt({ name: 'AES-GCM', iv: sealed.subarray(0, 12) }, key, sealed.subarray(12));
  return new TextDecoder().decode(plain);
}

/** Everything the page keeps in its storage, as one text. */
const pageStorage = (page) => page.evaluate(() => Object.values(localStorage).join('\n'));

/** The owner's invite (its sealed keys are not what this test opens) and the joiner accepting it with their own sealing. */
async function joinAsStaff(ownerPage, joinerPage, joinerEmail, team) {
  const proof = 'f'.repeat(64);
  const [invite] = await ownerPage.evaluate(
    new Function(
      'args',
      `return (async () => { ${inPage}
        return rest('team_invites?select=id', { team_id: args.teamId, email: args.email, role: 'staff',
          team_key: 'sealed-with-the-invite-key', private_key: null, proof: args.proof,
          expires_at: new Date(Date.now() + 86400000).toISOString() });
      })()`,
    ),
    { url: servers.url, anonKey: servers.anonKey, teamId: team.teamId, email: joinerEmail, proof },
  );
  await joinerPage.evaluate(
    new Function(
      'args',
      `return (async () => { ${inPage}
        return rest('rpc/accept_team_invite', { p_id: args.id, p_proof: args.proof,
          p_team_key: await seal(vaultKey, unb64(args.teamKey)), p_private_key: null });
      })()`,
    ),
    { url: servers.url, anonKey: servers.anonKey, id: invite.id, proof, teamKey: team.teamKey },
  );
}

async function workspaceNames(page) {
  await page.getByRole('button', { name: /^작업공간: / }).click();
  // The sheet's code is fetched when first shown: wait for its list before reading it.
  const list = page.getByRole('list', { name: '작업공간 목록' });
  await list.locator('strong').first().waitFor();
  const names = await list.locator('strong').allTextContents();
  await page.keyboard.press('Escape');
  return names;
}

const teamBundle = (names) =>
  JSON.stringify({
    v: 2,
    active: 't1',
    list: names.map((name, i) => ({ id: `t${i + 1}`, name })),
    states: Object.fromEntries(names.map((_, i) => [`t${i + 1}`, '{}'])),
  });

describe('vault opening: the team step', { timeout: 240_000 }, () => {
  test('a vault kept from before a team that is gone opens with the notice and format 1 saved', async () => {
    const email = `left-${Date.now()}@example.com`;
    const a = await userWithVault(email);
    await servers.sql(
      `update public.vaults set format = 2 where user_id = (select id from auth.users where email = ${sqlText(email)})`,
    );
    const before = await vaultOf(email);
    assert.equal(before.format, 2);
    await a.page.reload();
    await a.page.getByText('팀에서 빠져서 팀에 들어가기 전 설정으로 돌아왔어요').waitFor();
    await a.page.getByText(READY, { exact: false }).waitFor();
    await shot(a.page, 'account-team-left-notice-1440');
    assert.deepEqual(await vaultOf(email), { rev: before.rev + 1, format: 1 });
    await a.page.getByRole('button', { name: '확인' }).click();
    assert.equal(await a.page.getByText('팀에서 빠져서 팀에 들어가기 전 설정으로 돌아왔어요').count(), 0);
    await a.page.reload();
    await a.page.getByText(READY, { exact: false }).waitFor();
    assert.equal(await a.page.getByText('팀에서 빠져서').count(), 0, 'the notice comes once');
    assert.deepEqual(a.errors, []);
    await a.context.close();
  });

  test('a failing membership query gives load-failed; 다시 시도 opens the vault', async () => {
    const email = `flaky-${Date.now()}@example.com`;
    const a = await userWithVault(email, { width: 1024, height: 640 });
    const fault = await fetch(`${servers.url}/auth/v1/dev/faults`, {
      method: 'POST',
      body: JSON.stringify({ method: 'POST', path: '/rest/v1/rpc/my_team_membership', status: 500, count: 1 }),
    });
    assert.equal(fault.status, 204);
    await a.page.reload();
    await a.page.getByText('보관함을 불러오지 못했어요.', { exact: false }).waitFor();
    await a.page.getByRole('link', { name: '불러오지 못함' }).waitFor();
    await shot(a.page, 'account-team-load-failed-1024');
    await a.page.getByRole('button', { name: '다시 시도' }).click();
    await a.page.getByText(READY, { exact: false }).waitFor();
    assert.deepEqual(a.errors, []);
    await a.context.close();
  });

  test('team keys that no longer open make the team lost: the personal vault opens with the notice', async () => {
    const email = `lost-${Date.now()}@example.com`;
    const a = await userWithVault(email);
    await createTeam(a.page, teamBundle(['잃은 팀']), JSON.stringify({ v: 1, states: {} }), { foreignKeys: true });
    await a.page.reload();
    await a.page
      .getByText('팀 열쇠를 열지 못했어요(보관함을 새로 만들면 생겨요). 팀을 지우고 새로 만들어 주세요')
      .waitFor();
    await a.page.getByText(READY, { exact: false }).waitFor();
    await shot(a.page, 'account-team-lost-1440');
    await a.page.goto(`${web.origin}/app`);
    await a.page.getByRole('button', { name: '작업공간: 기본' }).waitFor();
    assert.deepEqual(await workspaceNames(a.page), ['기본'], 'the team is never opened');
    assert.deepEqual(a.errors, []);
    await a.context.close();
  });

  test('team members open the team settings, and edits go to the team row', async () => {
    const stamp = Date.now();
    const ownerEmail = `owner-${stamp}@example.com`;
    const staffEmail = `staff-${stamp}@example.com`;
    const owner = await userWithVault(ownerEmail);
    const staff = await userWithVault(staffEmail, { width: 1024, height: 640 });
    const expense = { label: '스튜디오 월세', amount: 500000 };
    const team = await createTeam(
      owner.page,
      teamBundle(['팀 본점']),
      JSON.stringify({ v: 1, states: { t1: { expenses: [expense] } } }),
    );
    await joinAsStaff(owner.page, staff.page, staffEmail, team);
    const teamRev = async () => Number(await servers.sql(`select rev from public.teams where id = ${sqlText(team.teamId)}`));

    // The owner's window opens the team, not the personal vault.
    await owner.page.goto(`${web.origin}/app`);
    await owner.page.getByRole('button', { name: '작업공간: 팀 본점' }).waitFor();
    const ownerVault = await vaultOf(ownerEmail);
    const rev = await teamRev();
    await owner.page.getByRole('button', { name: '작업공간: 팀 본점' }).click();
    await owner.page.getByPlaceholder('예: A팀').fill('팀 2호점');
    await owner.page.getByRole('button', { name: '만들고 열기' }).click();
    await owner.page.getByRole('button', { name: '작업공간: 팀 2호점' }).waitFor();
    for (let i = 0; i < 50 && (await teamRev()) === rev; i++) await owner.page.waitForTimeout(200);
    assert.equal(await teamRev(), rev + 1, 'the edit is saved to the team row');
    assert.deepEqual(await vaultOf(ownerEmail), ownerVault, 'the personal vault keeps the settings from before');
    const dump = await servers.sql(`select team_ciphertext from public.teams where id = ${sqlText(team.teamId)}`);
    assert.ok(!dump.includes('2호점'), 'only ciphertext reaches the server');
    // The owner works on the merged store; the team text saved holds the new workspace but never the owner-only expense.
    assert.ok((await pageStorage(owner.page)).includes(expense.label), "the owner's store has the owner-only expense");
    const saved = await openedTeamText(team.teamId, team.teamKey);
    assert.ok(saved.includes('팀 2호점'));
    assert.ok(!saved.includes(expense.label), 'the team text is split before it is saved');

    // The staff member's window opens the team with the owner's edit (the workspace the owner opened last).
    await staff.page.goto(`${web.origin}/app`);
    await staff.page.getByRole('button', { name: '작업공간: 팀 2호점' }).waitFor();
    await shot(staff.page, 'account-team-staff-app-1024');
    assert.deepEqual(await workspaceNames(staff.page), ['팀 본점', '팀 2호점']);
    assert.ok(!(await pageStorage(staff.page)).includes(expense.label), 'staff never hold the owner-only part');
    await staff.page.goto(`${web.origin}/my`);
    await staff.page.getByText(READY, { exact: false }).waitFor();
    await shot(staff.page, 'account-team-staff-my-1024');

    assert.deepEqual(owner.errors, []);
    assert.deepEqual(staff.errors, []);
    await owner.context.close();
    await staff.context.close();
  });
});
