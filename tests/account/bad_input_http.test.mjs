// Bad input answers the contract's error and changes nothing.
import assert from 'node:assert/strict';
import { createHmac } from 'node:crypto';
import http from 'node:http';
import { after, before, test } from 'node:test';
import { rest, signInByCode, startServers, vaultRow } from './harness.mjs';

let servers;
let owner;
before(async () => {
  servers = await startServers('badinput', { MOASEM_MAX_BODY_BYTES: String(1024 * 1024), MOASEM_ANON_CALLS_PER_MINUTE: '10' });
  owner = await signInByCode(servers, 'bad.input@example.com');
  await owner.client.from('vaults').insert(vaultRow(owner.user.id, 'original')).throwOnError();
});
after(async () => {
  await servers?.stop();
});

const b64url = (text) => Buffer.from(text).toString('base64url');
function forge(claims, secret) {
  const head = b64url(JSON.stringify({ alg: 'HS256', typ: 'JWT' }));
  const body = b64url(JSON.stringify(claims));
  const sig = createHmac('sha256', secret).update(`${head}.${body}`).digest('base64url');
  return `${head}.${body}.${sig}`;
}

let expected = { rev: 1, ciphertext: 'original' };
async function unchanged() {
  const row = await owner.client.from('vaults').select('rev,ciphertext').eq('user_id', owner.user.id).single();
  assert.deepEqual(row.data, expected);
}

test('malformed bodies, unknown tables and columns, filters outside the allow-list', async () => {
  const token = owner.session.access_token;
  const me = owner.user.id;
  const cases = [
    ['PATCH', `vaults?user_id=eq.${me}`, '{"ciphertext": "x"', 400, 'PGRST102'],
    ['PATCH', `vaults?user_id=eq.${me}`, '[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]', 400, 'PGRST102'],
    ['PATCH', `vaults?user_id=eq.${me}`, '"just a string"', 400, 'PGRST102'],
    ['PATCH', `vaults?user_id=eq.${me}`, { ciphertext: 'x', owner_secret: 1 }, 400, 'PGRST204'],
    ['PATCH', `vaults?user_id=eq.${me}`, { rev: 'not a number' }, 400, '22P02'],
    ['PATCH', 'vaults', { ciphertext: 'x' }, 400, '21000'],
    ['DELETE', 'vaults', undefined, 400, '21000'],
    ['DELETE', `vaults?user_id=eq.${me}&limit=1`, undefined, 400, 'PGRST100'],
    ['GET', 'secrets?select=*', undefined, 404, 'PGRST205'],
    ['GET', 'pg_authid', undefined, 404, 'PGRST205'],
    ['GET', 'vaults?select=ciphertext,password', undefined, 400, '42703'],
    ['GET', 'vaults?select=rev&password=eq.1', undefined, 400, '42703'],
    ['GET', 'vaults?select=rev&user_id=like.*', undefined, 200, null],
    ['GET', 'vaults?select=rev&user_id=regex.x', undefined, 400, 'PGRST100'],
    ['GET', "vaults?select=rev&user_id=eq.1');drop table vaults;--", undefined, 400, '22P02'],
    ['GET', 'vaults?select=rev&or=(rev.eq.1,rev.eq.2)', undefined, 400, 'PGRST100'],
    ['GET', 'vaults?select=rev,teams(*)', undefined, 400, 'PGRST100'],
    ['GET', 'vaults?select=rev&order=ciphertext;1', undefined, 400, 'PGRST100'],
    ['GET', 'vaults?select=rev&limit=abc', undefined, 400, 'PGRST100'],
    ['POST', 'rpc/no_such_function', {}, 404, 'PGRST202'],
    ['POST', 'rpc/get_share', { p_id: 'x', p_extra: 1 }, 404, 'PGRST202'],
    ['POST', 'rpc/get_share', { p_id: 'not-a-uuid' }, 400, '22P02'],
    ['POST', 'rpc/get_share', '{bad', 400, 'PGRST102'],
  ];
  for (const [method, target, body, status, code] of cases) {
    const res = await rest(servers, method, target, { token, body });
    assert.equal(res.status, status, `${method} ${target}: ${JSON.stringify(res.json)}`);
    if (code) {
      assert.equal(res.json.code, code, `${method} ${target}`);
      assert.deepEqual(Object.keys(res.json).sort(), ['code', 'details', 'hint', 'message']);
    }
  }
  await unchanged();
  const single = await rest(servers, 'GET', 'vaults?select=rev&rev=eq.999', { token, headers: { Accept: 'application/vnd.pgrst.object+json' } });
  assert.equal(single.status, 406);
  assert.equal(single.json.code, 'PGRST116');
  const singleWrite = await rest(servers, 'PATCH', `vaults?user_id=eq.${me}&rev=eq.1&select=rev`, {
    token, body: { ciphertext: 'second' },
    headers: { Accept: 'application/vnd.pgrst.object+json', Prefer: 'return=representation' },
  });
  assert.equal(singleWrite.status, 200, 'one matching row is fine');
  expected = { rev: 2, ciphertext: 'second' };
  // …but the same write matching no row answers 406 and is rolled back.
  const none = await rest(servers, 'PATCH', `vaults?user_id=eq.${me}&rev=eq.1&select=rev`, {
    token, body: { ciphertext: 'x' }, headers: { Accept: 'application/vnd.pgrst.object+json', Prefer: 'return=representation' },
  });
  assert.equal(none.status, 406);
  const many = await rest(servers, 'DELETE', `vaults?user_id=eq.${me}&select=rev`, {
    token, headers: { Accept: 'application/vnd.pgrst.object+json', Prefer: 'return=representation' },
  });
  assert.equal(many.status, 200);
  await owner.client.from('vaults').insert(vaultRow(me, 'original')).throwOnError();
  expected = { rev: 1, ciphertext: 'original' };
  await unchanged();
});

test('oversized bodies are refused before they reach the database', async () => {
  const res = await rest(servers, 'PATCH', `vaults?user_id=eq.${owner.user.id}`, {
    token: owner.session.access_token, body: { ciphertext: 'x'.repeat(2 * 1024 * 1024) },
  });
  assert.equal(res.status, 413);
  assert.equal(res.json.code, 'PGRST413');
  await unchanged();
});

test('bad, expired and foreign-signed tokens, and bad keys', async () => {
  const me = owner.user.id;
  const now = Math.floor(Date.now() / 1000);
  const claims = { sub: me, role: 'authenticated', aud: 'authenticated', exp: now + 600, session_id: 'x' };
  const tokens = {
    garbage: 'not.a.token',
    foreign: forge(claims, 'some-other-secret-that-is-long-enough!'),
    expired: forge({ ...claims, exp: now - 10 }, servers.jwtSecret),
    superuser: forge({ ...claims, role: 'postgres' }, servers.jwtSecret),
    noneAlg: `${b64url('{"alg":"none"}')}.${b64url(JSON.stringify(claims))}.`,
  };
  for (const [name, token] of Object.entries(tokens)) {
    const res = await rest(servers, 'PATCH', `vaults?user_id=eq.${me}`, { token, body: { ciphertext: 'forged' } });
    assert.equal(res.status, 401, name);
    assert.match(res.json.code, /^PGRST30[13]$/, name);
    const user = await fetch(`${servers.url}/auth/v1/user`, { headers: { apikey: servers.anonKey, Authorization: `Bearer ${token}` } });
    assert.equal(user.status, 403, `/user with ${name}`);
  }
  const noKey = await rest(servers, 'GET', 'vaults', { apikey: '', token: owner.session.access_token });
  assert.equal(noKey.status, 401);
  const wrongKey = await rest(servers, 'GET', 'vaults', { apikey: 'sb_publishable_wrong', token: owner.session.access_token });
  assert.equal(wrongKey.status, 401);
  const otpNoKey = await fetch(`${servers.url}/auth/v1/otp`, { method: 'POST', body: '{"email":"a@example.com"}' });
  assert.equal(otpNoKey.status, 401);
  await unchanged();
});

test('malformed sign-in requests', async () => {
  const post = async (path, body) => {
    const res = await fetch(`${servers.url}/auth/v1${path}`, {
      method: 'POST', headers: { apikey: servers.anonKey, 'Content-Type': 'application/json' }, body,
    });
    return [res.status, (await res.json()).error_code];
  };
  assert.deepEqual(await post('/otp', '{"email": '), [400, 'bad_json']);
  assert.deepEqual(await post('/otp', '{"email": "no-at-sign"}'), [400, 'validation_failed']);
  assert.deepEqual(await post('/otp', '{"email": "a@b.co\\r\\nBcc: x@y.z"}'), [400, 'validation_failed']);
  assert.deepEqual(await post('/verify', '{"email": "a@example.com", "token": "123456", "type": "sms"}'), [400, 'validation_failed']);
  assert.deepEqual(await post('/token?grant_type=password', '{}'), [400, 'unsupported_grant_type']);
  assert.deepEqual(await post('/token?grant_type=refresh_token', '{"refresh_token": "made-up"}'), [400, 'refresh_token_not_found']);
  assert.deepEqual(await post('/token?grant_type=pkce', '{"auth_code": "x", "code_verifier": "y"}'), [404, 'flow_state_not_found']);
  const badChallenge = await fetch(`${servers.url}/auth/v1/authorize?provider=google&code_challenge=short&code_challenge_method=plain`, { redirect: 'manual' });
  assert.equal(badChallenge.status, 400);
  const staleState = await fetch(`${servers.url}/auth/v1/callback?code=x&state=made-up`, { redirect: 'manual' });
  assert.equal(staleState.status, 302);
  assert.match(staleState.headers.get('location'), /error=invalid_request/);
});

test('anonymous share calls are rate-limited per address', async () => {
  const anon = servers.client();
  // The limit counts per clock minute: eleven calls must not straddle one.
  const intoMinute = Date.now() % 60_000;
  if (intoMinute > 50_000) await new Promise((resolve) => setTimeout(resolve, 60_000 - intoMinute + 200));
  const answers = [];
  for (let i = 0; i < 11; i++) answers.push((await anon.rpc('get_share', { p_id: '0b6f6c1e-1111-4111-8111-111111111111' })).status);
  assert.deepEqual(answers.slice(0, 10), Array(10).fill(200));
  assert.equal(answers[10], 429);
});

test('injected faults (development mode, loopback only) answer once and then stop', async () => {
  const put = await fetch(`${servers.url}/auth/v1/dev/faults`, {
    method: 'POST', body: JSON.stringify({ method: 'GET', path: '/rest/v1/vaults', status: 500, count: 1 }),
  });
  assert.equal(put.status, 204);
  const faulted = await owner.client.from('vaults').select('rev').eq('user_id', owner.user.id);
  assert.equal(faulted.status, 500);
  const next = await owner.client.from('vaults').select('rev').eq('user_id', owner.user.id);
  assert.equal(next.status, 200);
});

test('a faulted write with a large body leaves its kept-alive connection clean for the next request', async () => {
  // One connection for both requests, as a browser reuses it for the retry.
  const agent = new http.Agent({ keepAlive: true, maxSockets: 1 });
  const target = new URL(`${servers.url}/rest/v1/vaults?user_id=eq.${owner.user.id}`);
  const patch = (ciphertext) =>
    new Promise((resolve, reject) => {
      const body = JSON.stringify({ ciphertext });
      const request = http.request(
        target,
        {
          agent,
          method: 'PATCH',
          headers: {
            apikey: servers.anonKey,
            authorization: `Bearer ${owner.session.access_token}`,
            'content-type': 'application/json',
            'content-length': Buffer.byteLength(body),
            origin: servers.url,
          },
        },
        (response) => {
          let text = '';
          response.on('data', (chunk) => (text += chunk));
          response.on('end', () => resolve({ status: response.status ?? response.statusCode, socket: request.socket, text }));
        },
      );
      request.on('error', reject);
      request.end(body);
    });
  const put = await fetch(`${servers.url}/auth/v1/dev/faults`, {
    method: 'POST', body: JSON.stringify({ method: 'PATCH', path: '/rest/v1/vaults', status: 500, count: 1 }),
  });
  assert.equal(put.status, 204);
  const sealed = 'S'.repeat(200_000);
  const faulted = await patch(`${sealed}-faulted`);
  assert.equal(faulted.status, 500);
  const retried = await patch(`${sealed}-retried`);
  assert.equal(retried.status, 204, retried.text);
  assert.equal(retried.socket, faulted.socket, 'the retry went over the same connection');
  agent.destroy();
  const row = await owner.client.from('vaults').select('ciphertext').eq('user_id', owner.user.id).single();
  assert.equal(row.data.ciphertext, `${sealed}-retried`);
  assert.ok(!(await servers.logs()).includes('SSSSSSSS'), 'no body reaches the request log');
});
