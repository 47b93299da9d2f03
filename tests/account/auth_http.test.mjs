// The sign-in interface through the real client library: e-mail codes with
// their limits, refresh-token rotation, sign-out, and OAuth in both kinds
// through the stand-in provider.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { mailboxCode, signInByCode, startServers } from './harness.mjs';

let servers;
before(async () => {
  servers = await startServers('auth');
});
after(async () => {
  await servers?.stop();
});

async function follow(url, limit = 6) {
  let current = url;
  for (let i = 0; i < limit; i++) {
    const res = await fetch(current, { redirect: 'manual' });
    const next = res.headers.get('location');
    if (res.status !== 302 || !next) return { url: current, status: res.status, body: await res.text() };
    current = new URL(next, current).toString();
    // The browser leaves the account server: that address is where it lands.
    if (new URL(current).origin !== servers.url) return { url: current, status: 302 };
  }
  return { url: current, status: 302 };
}

test('e-mail code: wrong, reused, expired, too soon, burnt after five wrong tries', async () => {
  const email = 'code.user@example.com';
  const client = servers.client();
  assert.equal((await client.auth.signInWithOtp({ email })).error, null);
  const soon = await client.auth.signInWithOtp({ email });
  assert.equal(soon.error?.status, 429);
  assert.equal(soon.error?.code, 'over_email_send_rate_limit');

  const code = await mailboxCode(servers, email);
  assert.match(code, /^\d{6}$/);
  const wrongCode = code === '000000' ? '000001' : '000000';
  const wrong = await client.auth.verifyOtp({ email, token: wrongCode, type: 'email' });
  assert.equal(wrong.error?.status, 403);
  assert.equal(wrong.error?.code, 'otp_expired');
  const ok = await client.auth.verifyOtp({ email, token: code, type: 'email' });
  assert.equal(ok.error, null);
  assert.equal(ok.data.user.email, email);
  assert.equal(ok.data.user.app_metadata.provider, 'email');
  const reused = await client.auth.verifyOtp({ email, token: code, type: 'email' });
  assert.equal(reused.error?.code, 'otp_expired', 'a code works once');

  // Expired: the code's time is moved into the past.
  await servers.sql("update auth.email_codes set sent_at = now() - interval '1 hour'");
  const email2 = 'code.expired@example.com';
  await client.auth.signInWithOtp({ email: email2 });
  const code2 = await mailboxCode(servers, email2);
  await servers.sql(`update auth.email_codes set expires_at = now() - interval '1 second' where email = '${email2}'`);
  assert.equal((await client.auth.verifyOtp({ email: email2, token: code2, type: 'email' })).error?.code, 'otp_expired');

  const email3 = 'code.burnt@example.com';
  await client.auth.signInWithOtp({ email: email3 });
  const code3 = await mailboxCode(servers, email3);
  const other = code3 === '111111' ? '222222' : '111111';
  for (let i = 0; i < 5; i++) await client.auth.verifyOtp({ email: email3, token: other, type: 'email' });
  assert.equal((await client.auth.verifyOtp({ email: email3, token: code3, type: 'email' })).error?.code, 'otp_expired',
    'the right code no longer works after five wrong tries');

  const stored = await servers.sql('select code_hash from auth.email_codes');
  assert.ok(!stored.includes(code3), 'codes are stored as digests only');
});

test('per-address hourly cap on sent codes', async () => {
  const email = 'capped.person@example.com';
  const client = servers.client();
  const statuses = [];
  for (let i = 0; i < 6; i++) {
    await servers.sql(`update auth.email_codes set sent_at = now() - interval '2 minutes' where email = '${email}'`);
    statuses.push((await client.auth.signInWithOtp({ email })).error?.status ?? 200);
  }
  assert.deepEqual(statuses, [200, 200, 200, 200, 200, 429]);
});

test('the answers never tell whether an address has an account', async () => {
  const known = 'known.person@example.com';
  await signInByCode(servers, known);
  const send = async (email) => {
    const res = await fetch(`${servers.url}/auth/v1/otp`, {
      method: 'POST', headers: { apikey: servers.anonKey, 'Content-Type': 'application/json' },
      body: JSON.stringify({ email, create_user: false, data: {} }),
    });
    return [res.status, await res.text()];
  };
  await servers.sql("update auth.email_codes set sent_at = now() - interval '1 hour'");
  assert.deepEqual(await send(known), await send('nobody.here@example.com'));
  const verify = async (email) => {
    const res = await fetch(`${servers.url}/auth/v1/verify`, {
      method: 'POST', headers: { apikey: servers.anonKey, 'Content-Type': 'application/json' },
      body: JSON.stringify({ email, token: '123456', type: 'email' }),
    });
    return [res.status, await res.text()];
  };
  assert.deepEqual(await verify(known), await verify('nobody.else@example.com'));
});

test('refresh tokens rotate; a replay after the grace revokes the family', async () => {
  const { client, session } = await signInByCode(servers, 'refresh.user@example.com');
  const first = await client.auth.refreshSession({ refresh_token: session.refresh_token });
  assert.equal(first.error, null);
  assert.notEqual(first.data.session.refresh_token, session.refresh_token);
  // Two windows refreshing with the same token at once both survive.
  const twin = await servers.client().auth.refreshSession({ refresh_token: session.refresh_token });
  assert.equal(twin.error, null);

  await servers.sql("update auth.refresh_tokens set used_at = now() - interval '1 minute' where used_at is not null");
  const replay = await servers.client().auth.refreshSession({ refresh_token: session.refresh_token });
  assert.equal(replay.error?.code, 'refresh_token_already_used');
  const latest = await servers.client().auth.refreshSession({ refresh_token: first.data.session.refresh_token });
  assert.ok(latest.error, 'the whole family is revoked after a replay');
  const user = await fetch(`${servers.url}/auth/v1/user`, {
    headers: { apikey: servers.anonKey, Authorization: `Bearer ${first.data.session.access_token}` },
  });
  assert.equal(user.status, 403, '/user refuses a revoked session');
  const stored = await servers.sql('select token_hash from auth.refresh_tokens');
  assert.ok(!stored.includes(session.refresh_token), 'refresh tokens are stored as digests only');
});

test('global sign-out ends every session of the user', async () => {
  const a = await signInByCode(servers, 'signout.user@example.com');
  await servers.sql("update auth.email_codes set sent_at = now() - interval '1 hour'");
  const b = await signInByCode(servers, 'signout.user@example.com');
  assert.equal((await b.client.auth.getUser()).error, null);
  const out = await a.client.auth.signOut({ scope: 'global' });
  assert.equal(out.error, null);
  const other = await b.client.auth.refreshSession({ refresh_token: b.session.refresh_token });
  assert.ok(other.error, 'the other device cannot refresh');
  const user = await fetch(`${servers.url}/auth/v1/user`, {
    headers: { apikey: servers.anonKey, Authorization: `Bearer ${b.session.access_token}` },
  });
  assert.equal(user.status, 403);
});

test('browser OAuth: the stand-in provider returns a session in the fragment; unverified e-mail never links', async () => {
  const client = servers.client();
  const start = await client.auth.signInWithOAuth({
    provider: 'custom:kakao',
    options: { redirectTo: `${servers.appUrl}/`, skipBrowserRedirect: true, queryParams: { standin_email: 'none', standin_subject: 'kakao-1' } },
  });
  assert.equal(start.error, null);
  const end = await follow(start.data.url);
  const landed = new URL(end.url);
  assert.equal(landed.origin, servers.appUrl);
  const fragment = new URLSearchParams(landed.hash.slice(1));
  assert.equal(fragment.get('token_type'), 'bearer');
  const set = await client.auth.setSession({ access_token: fragment.get('access_token'), refresh_token: fragment.get('refresh_token') });
  assert.equal(set.error, null);
  assert.equal(set.data.user.email, '');
  assert.equal(set.data.user.app_metadata.provider, 'custom:kakao');

  // Somebody claims a known address without the provider vouching for it.
  const owner = await signInByCode(servers, 'linked.person@example.com');
  const claim = await client.auth.signInWithOAuth({
    provider: 'google',
    options: { redirectTo: `${servers.appUrl}/`, skipBrowserRedirect: true,
      queryParams: { standin_email: 'linked.person@example.com', standin_verified: 'false', standin_subject: 'g-imposter' } },
  });
  const claimed = new URLSearchParams(new URL((await follow(claim.data.url)).url).hash.slice(1));
  const imposter = await servers.client().auth.setSession({ access_token: claimed.get('access_token'), refresh_token: claimed.get('refresh_token') });
  assert.notEqual(imposter.data.user.id, owner.user.id);
  const verified = await client.auth.signInWithOAuth({
    provider: 'google',
    options: { redirectTo: `${servers.appUrl}/`, skipBrowserRedirect: true,
      queryParams: { standin_email: 'linked.person@example.com', standin_subject: 'g-owner' } },
  });
  const linked = new URLSearchParams(new URL((await follow(verified.data.url)).url).hash.slice(1));
  const same = await servers.client().auth.setSession({ access_token: linked.get('access_token'), refresh_token: linked.get('refresh_token') });
  assert.equal(same.data.user.id, owner.user.id, 'a verified e-mail links to the existing account');

  const elsewhere = await client.auth.signInWithOAuth({
    provider: 'google', options: { redirectTo: 'https://evil.example.com/', skipBrowserRedirect: true, queryParams: { standin_email: 'a@example.com' } },
  });
  assert.equal(new URL((await follow(elsewhere.data.url)).url).origin, servers.appUrl, 'redirect_to outside the allow-list goes home');
  const denied = await follow(`${servers.url}/auth/v1/authorize?provider=custom:naver&redirect_to=${encodeURIComponent(servers.appUrl)}`);
  assert.equal(denied.status, 400, 'naver is offered only when enabled');
});

test('desktop OAuth: PKCE through the relay page, one use, only with its own verifier', async () => {
  const device = servers.client({ auth: { flowType: 'pkce' } });
  const start = await device.auth.signInWithOAuth({
    provider: 'google',
    options: { redirectTo: `${servers.appUrl}/desktop-login.html`, skipBrowserRedirect: true,
      queryParams: { standin_email: 'desktop.user@example.com', standin_subject: 'g-desktop' } },
  });
  assert.match(start.data.url, /code_challenge=/);
  const end = new URL((await follow(start.data.url)).url);
  assert.equal(end.pathname, '/desktop-login.html');
  const code = end.searchParams.get('code');
  assert.match(code, /^[0-9a-f-]{36}$/);

  // Another device (another verifier) cannot use it, and the attempt burns it.
  const thief = servers.client({ auth: { flowType: 'pkce' } });
  await thief.auth.signInWithOAuth({ provider: 'google', options: { redirectTo: `${servers.appUrl}/desktop-login.html`, skipBrowserRedirect: true } });
  assert.ok((await thief.auth.exchangeCodeForSession(code)).error);
  assert.ok((await device.auth.exchangeCodeForSession(code)).error, 'a code is used once, right or wrong');

  const again = await device.auth.signInWithOAuth({
    provider: 'google',
    options: { redirectTo: `${servers.appUrl}/desktop-login.html`, skipBrowserRedirect: true,
      queryParams: { standin_email: 'desktop.user@example.com', standin_subject: 'g-desktop' } },
  });
  const code2 = new URL((await follow(again.data.url)).url).searchParams.get('code');
  const session = await device.auth.exchangeCodeForSession(code2);
  assert.equal(session.error, null);
  assert.equal(session.data.user.email, 'desktop.user@example.com');
  assert.ok((await device.auth.exchangeCodeForSession(code2)).error, 'a used code fails');
});

test('the servers log no token, code or ciphertext', async () => {
  const { session } = await signInByCode(servers, 'canary.user@example.com');
  const logs = await servers.logs();
  assert.ok(!logs.includes(session.access_token.slice(-20)));
  assert.ok(!logs.includes(session.refresh_token));
  const codes = (await (await fetch(`${servers.url}/auth/v1/dev/mailbox?email=canary.user%40example.com`)).json()).map((m) => m.code);
  for (const code of codes) assert.ok(!logs.includes(code), 'codes appear on the mail console only');
  assert.ok(!logs.includes('sealed-bundle'));
});
