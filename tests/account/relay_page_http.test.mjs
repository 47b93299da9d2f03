// The app server's relay page of the desktop sign-in, in Chromium: the code
// shown and taken out of the address, the error cases, and its headers.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { launchChromium } from '../browser/harness.mjs';
import { startServers } from './harness.mjs';

let servers;
let browser;
before(async () => {
  servers = await startServers('relay');
  browser = await launchChromium();
});
after(async () => {
  await browser?.close();
  await servers?.stop();
});

async function open(search) {
  const context = await browser.newContext({ viewport: { width: 1024, height: 640 } });
  const page = await context.newPage();
  const problems = [];
  page.on('console', (m) => { if (m.type() === 'error') problems.push(m.text()); });
  await page.goto(`${servers.appUrl}/desktop-login.html${search}`);
  return { page, context, problems };
}

test('the relay page is not indexed, sends no referrer and runs under its own policy', async () => {
  const res = await fetch(`${servers.appUrl}/desktop-login.html`);
  assert.equal(res.status, 200);
  assert.equal(res.headers.get('referrer-policy'), 'no-referrer');
  assert.match(res.headers.get('x-robots-tag'), /noindex/);
  assert.equal(res.headers.get('cache-control'), 'no-store');
  assert.match(res.headers.get('content-security-policy'), /^default-src 'none'; script-src 'sha256-/);
  const html = await res.text();
  assert.match(html, /<meta name="robots" content="noindex, nofollow">/);
  assert.match(html, /<title>설치본 로그인 코드 · 모아셈<\/title>/);
});

test('a code is shown, focused for copying, and removed from the address', async () => {
  const code = '0B6F6C1E-1111-4111-8111-111111111111';
  const { page, context, problems } = await open(`?code=${code}`);
  await page.getByRole('heading', { name: '설치본에 붙여 넣을 코드' }).waitFor();
  assert.equal(await page.locator('#code').textContent(), code);
  assert.equal(new URL(page.url()).search, '', 'the code leaves the address bar');
  const button = page.getByRole('button', { name: '코드 복사' });
  assert.ok(await button.evaluate((el) => el === document.activeElement));
  await button.click();
  await page.getByRole('button', { name: /복사했어요|코드를 선택했어요/ }).waitFor();
  await page.getByText('이 창은 붙여 넣은 뒤 닫아도 돼요.').waitFor();
  await page.screenshot({ path: `${servers.dataDir}/relay-code.png` });
  assert.deepEqual(problems, [], 'no policy violations');
  await context.close();
});

test('no code, or an error in the fragment, gives the error card', async () => {
  const none = await open('');
  await none.page.getByRole('heading', { name: '로그인 코드를 받지 못했어요' }).waitFor();
  await none.page.getByText('이 주소에 코드가 없어요. 설치본에서 「브라우저 다시 열기」를 눌러 주세요.').waitFor();
  await none.context.close();
  const short = await open('?code=0b6f6c1e-1111-4111-8111-11111111111');
  await short.page.getByRole('heading', { name: '로그인 코드를 받지 못했어요' }).waitFor();
  await short.context.close();
  const failed = await open('#error=access_denied&error_description=The%20user%20denied%20the%20request');
  await failed.page.getByText('로그인이 끝나지 않았어요. 원래 오류: The user denied the request 설치본에서 「브라우저 다시 열기」를 눌러 주세요.').waitFor();
  assert.equal(new URL(failed.page.url()).hash, '');
  await failed.page.screenshot({ path: `${servers.dataDir}/relay-error.png` });
  await failed.context.close();
});

test('the front end is served under the policy that opens only the two servers', async (t) => {
  const res = await fetch(`${servers.appUrl}/`);
  if (res.status === 404) return t.skip('no front-end build in build/web');
  const policy = res.headers.get('content-security-policy');
  assert.match(policy, new RegExp(`connect-src [^;]*${servers.url.replace(/[.]/g, '\\.')}`));
  assert.match(policy, /object-src 'none'/);
  const missing = await fetch(`${servers.appUrl}/%2e%2e/%2e%2e/etc/passwd`);
  assert.ok(missing.status === 404 || !(await missing.text()).includes('root:'), 'no path leaves the build folder');
});

test('the account server answers cross-origin calls only for its own origins', async () => {
  const preflight = (origin) => fetch(`${servers.url}/rest/v1/vaults`, {
    method: 'OPTIONS', headers: { Origin: origin, 'Access-Control-Request-Method': 'PATCH' },
  });
  const own = await preflight(servers.appUrl);
  assert.equal(own.headers.get('access-control-allow-origin'), servers.appUrl);
  const foreign = await preflight('https://evil.example.com');
  assert.equal(foreign.headers.get('access-control-allow-origin'), null);
});
