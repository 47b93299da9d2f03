// The public site as a visitor and a search engine meet it, and the website
// offline: the pages and their pre-rendered documents, the manifest and the
// search-engine files, the background worker serving the app after one visit,
// and files shared to the installed app through the share target.

import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { buildPages, launchChromium, openPage, serve } from './harness.mjs';
import { fixture, screenshots } from './shellPage.mjs';

const TIMEOUT_MS = 180_000;
let server;
let stranger;
let browser;

before(async () => {
  const dir = await buildPages('site-offline');
  server = await serve(dir);
  stranger = await serve(dir); // another origin: another port
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  await server?.close();
  await stranger?.close();
});

const PAGES = [
  ['/about', '방송 후원 정산을 파일 하나로', '서비스 소개 · 모아셈'],
  ['/security', '후원 파일은 이 기기 밖으로 나가지 않아요', '보안 · 데이터 · 모아셈'],
  ['/faq', '자주 묻는 질문', '자주 묻는 질문 · 모아셈'],
  ['/contact', '문의 · 도입 상담', '문의 · 도입 상담 · 모아셈'],
  ['/terms', '이용약관', '이용약관 · 모아셈'],
];

/** Waits until the background worker controls the page and has stored every asset of the build. */
async function waitForOfflineCopy(page) {
  await page.waitForFunction(() => navigator.serviceWorker?.controller !== null, null, { timeout: 20_000 });
  const missing = () =>
    page.evaluate(async () => {
      const list = await (await fetch('/asset-list.json')).json();
      const cache = await caches.open('moasem-app-v1');
      const stored = new Set((await cache.keys()).map((request) => new URL(request.url).pathname));
      return list.filter((asset) => !stored.has(asset)).length;
    });
  const deadline = Date.now() + 30_000;
  let left = await missing();
  while (left > 0 && Date.now() < deadline) {
    await page.waitForTimeout(250);
    left = await missing();
  }
  assert.equal(left, 0, 'assets the background worker has not stored');
}

describe('the public site and offline support', { timeout: TIMEOUT_MS }, () => {
  test('the five pages render their headings and heads; the questions open and link to their groups', async () => {
    const { page, context, errors } = await openPage(browser, `${server.origin}/about`);
    for (const [path, heading, title] of PAGES) {
      await page.goto(`${server.origin}${path}`);
      await page.getByRole('heading', { name: heading, level: 1 }).waitFor();
      assert.equal(await page.title(), title);
      assert.equal(await page.locator('link[rel="canonical"]').getAttribute('href'), `${server.origin}${path}`);
      if (path === '/about' || path === '/faq') await screenshots(page, `site${path.replace('/', '-')}`);
    }
    await page.goto(`${server.origin}/faq`);
    await page.getByRole('link', { name: '세금' }).click();
    assert.equal(await page.evaluate(() => location.hash), '#faq-tax');
    await page.getByText('3.3%는 어떻게 계산하나요?').click();
    await page.getByText('소득세 3%와 지방소득세(소득세의 10%)를 따로 계산하고', { exact: false }).waitFor();
    await page.getByRole('link', { name: '문의하기' }).last().click();
    await page.getByRole('heading', { name: '문의 · 도입 상담', level: 1 }).waitFor();
    assert.match(await page.getByRole('link', { name: '메일 쓰기' }).getAttribute('href'), /^mailto:.+\?subject=%5B%EB%AA%A8%EC%95%84%EC%85%88%5D/u);
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('pre-rendered documents carry their heads without a script; the site files are in place', async () => {
    const text = async (path) => {
      const response = await fetch(`${server.origin}${path}`);
      assert.equal(response.status, 200, path);
      return response.text();
    };
    for (const [path, , title] of PAGES) {
      const html = await text(path);
      assert.match(html, new RegExp(`<title>${title}</title>`, 'u'), path);
      assert.match(html, new RegExp(`<link rel="canonical" href="https://moasem.kr${path}"[^>]*>`, 'u'), path);
      assert.match(html, /<meta property="og:image" content="https:\/\/moasem.kr\/og-image.png"[^>]*>/u, path);
      assert.match(html, /<link rel="manifest" href="\/manifest.webmanifest" \/>/u, path);
    }
    const tool = await text('/tools/pdf-merge');
    assert.match(tool, /<title>PDF 합치기 · 무료 도구 · 모아셈<\/title>/u);
    assert.match(tool, /<meta name="description" content="PDF 합치기: 여러 PDF를 원하는 순서대로 한 파일로 합쳐요. 가입 없이 바로 쓰는 무료 도구."[^>]*>/u);
    assert.match(await text('/tools'), /<title>무료 도구 · 모아셈<\/title>/u);

    const manifest = JSON.parse(await text('/manifest.webmanifest'));
    assert.equal(manifest.start_url, '/?source=pwa');
    assert.equal(manifest.share_target.action, '/share-target');
    for (const icon of manifest.icons) assert.equal((await fetch(`${server.origin}${icon.src}`)).headers.get('content-type'), 'image/png');
    const robots = await text('/robots.txt');
    assert.match(robots, /Disallow: \/api\//u);
    assert.match(robots, /Sitemap: https:\/\/moasem.kr\/sitemap.xml/u);
    const sitemap = await text('/sitemap.xml');
    assert.equal((sitemap.match(/<loc>/gu) ?? []).length, 1 + 5 + 1 + 3 + 20 + 1);
    assert.match(sitemap, /<loc>https:\/\/moasem.kr\/tools\/img-resize<\/loc>/u);

    const { page, context } = await openPage(browser, `${server.origin}/privacy.html`, {});
    await page.getByRole('heading', { name: '개인정보 처리방침', level: 1 }).waitFor();
    assert.equal(await page.title(), '개인정보 처리방침 · 모아셈');
    await page.goto(`${server.origin}/404.html`);
    await page.getByRole('heading', { name: '페이지를 찾지 못했어요', level: 1 }).waitFor();
    assert.equal(await page.locator('meta[name="robots"]').getAttribute('content'), 'noindex');
    for (const name of ['첫 화면으로', '정산 시작하기', '무료 도구', '자주 묻는 질문']) await page.getByRole('link', { name }).waitFor();
    await context.close();
  });

  test('after one visit the app and a visited tools page open offline, and the engine still computes', async () => {
    const { page, context } = await openPage(browser, `${server.origin}/app`);
    await page.locator('#settle-heading').waitFor({ state: 'attached' });
    await waitForOfflineCopy(page);
    await page.goto(`${server.origin}/tools/bj`);
    await page.getByRole('heading', { name: '스트리머 계산기', level: 1 }).waitFor();

    await context.setOffline(true);
    await page.goto(`${server.origin}/app`);
    await page.locator('#settle-heading').waitFor({ state: 'attached' });
    await page.getByText('인터넷이 끊겼어요.', { exact: false }).waitFor();
    await screenshots(page, 'site-offline-app');
    await page.goto(`${server.origin}/tools/bj`);
    await page.getByRole('heading', { name: '스트리머 계산기', level: 1 }).waitFor();
    // Never visited: the stored start page draws the tool from the address, on the cached engine.
    await page.goto(`${server.origin}/tools/tax-33`);
    await page.getByRole('heading', { name: '3.3% · 부가세 계산기', level: 1 }).waitFor();
    await page.getByRole('textbox').first().fill('1000000');
    await page.getByText('967,000', { exact: false }).first().waitFor();
    await context.setOffline(false);
    await context.close();
  });

  test('files shared to the installed app go through the share target; a post from another site stores nothing', async () => {
    const { page, context } = await openPage(browser, `${server.origin}/tools`);
    await page.waitForFunction(() => navigator.serviceWorker?.controller !== null, null, { timeout: 20_000 });
    const file = fixture('3회차_후원내역.csv');

    const submit = async (target, origin) => {
      await page.goto(`${origin}/tools`);
      await page.evaluate(
        ({ action, bytes, name }) => {
          const form = document.createElement('form');
          form.method = 'post';
          form.enctype = 'multipart/form-data';
          form.action = action;
          const input = document.createElement('input');
          input.type = 'file';
          input.name = 'files';
          const transfer = new DataTransfer();
          transfer.items.add(new File([new Uint8Array(bytes)], name, { type: 'text/csv' }));
          input.files = transfer.files;
          form.append(input);
          document.body.append(form);
          form.submit();
        },
        { action: target, bytes: [...file.bytes], name: file.name },
      );
    };

    await submit(`${server.origin}/share-target`, stranger.origin);
    await page.waitForURL((url) => url.origin === server.origin && url.search === '?share=0');
    assert.equal((await page.evaluate(() => caches.keys())).includes('moasem-share'), false);

    await submit(`${server.origin}/share-target`, server.origin);
    await page.locator('.file-label').getByText('3회차_후원내역.csv').waitFor();
    assert.equal(new URL(page.url()).pathname, '/app');
    assert.equal((await page.evaluate(() => caches.keys())).includes('moasem-share'), false);
    await context.close();
  });
  test('the worker keeps the newest 300 assets and never answers /api/ from a cache', async () => {
    const { page, context } = await openPage(browser, `${server.origin}/tools`);
    await page.waitForFunction(() => navigator.serviceWorker?.controller !== null, null, { timeout: 20_000 });
    const kept = await page.evaluate(async () => {
      const cache = await caches.open('moasem-app-v1');
      await cache.put('/api/live', new Response('from the cache'));
      const api = await (await fetch('/api/live')).text();
      const paths = async () => (await cache.keys()).map((r) => new URL(r.url).pathname).filter((p) => p.startsWith('/assets/'));
      // Wait for the page's own pre-caching to finish, then ask for 301 more.
      let before = -1;
      for (let now = (await paths()).length; now !== before; now = (await paths()).length) {
        before = now;
        await new Promise((resolve) => setTimeout(resolve, 1500));
      }
      const urls = Array.from({ length: 301 }, (_, i) => `${location.origin}/assets/extra-${i}.js`);
      navigator.serviceWorker.controller.postMessage({ type: 'cache', urls });
      for (let i = 0; i < 200; i++) {
        const stored = await paths();
        // The trim runs after the last store: wait for both.
        if (stored.includes('/assets/extra-299.js') && stored.length <= 300) return { api, stored };
        await new Promise((resolve) => setTimeout(resolve, 100));
      }
      return { api, stored: await paths() };
    });
    assert.notEqual(kept.api, 'from the cache');
    assert.equal(kept.stored.length, 300);
    // Only the first 300 addresses of a message are taken; the oldest stored went first.
    assert.equal(kept.stored.includes('/assets/extra-300.js'), false);
    assert.equal(kept.stored.includes('/assets/extra-0.js'), true);
    assert.equal(kept.stored.filter((p) => !p.startsWith('/assets/extra-')).length, 0);
    await context.close();
  });
});
