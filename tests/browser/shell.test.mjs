// The application shell as a person meets it: routes and history, the
// landing page and its carousel, the skip link, the crash screen, the
// offline bar and files handed over from outside.

import assert from 'node:assert/strict';
import { readdir, readFile } from 'node:fs/promises';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { buildPages, installFakeIpc, launchChromium, openPage, serve, SUITE_TIMEOUT_MS } from './harness.mjs';
import { dropFiles, fixture, queueOpenedFiles, screenshots } from './shellPage.mjs';

let outDir;
let server;
let browser;

async function listFiles(dir, prefix = '') {
  const names = [];
  for (const entry of await readdir(dir, { withFileTypes: true })) {
    const rel = prefix + entry.name;
    if (entry.isDirectory()) names.push(...(await listFiles(path.join(dir, entry.name), rel + '/')));
    else names.push(rel);
  }
  return names.sort();
}

before(async () => {
  outDir = await buildPages('shell');
  server = await serve(outDir);
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  await server?.close();
});

const heading = (page) => page.locator('h1').first();

/** Fake time that moves only when the test says so. */
async function stoppedClock(page) {
  const start = new Date('2026-03-01T09:00:00Z').getTime();
  await page.clock.install({ time: start });
  await page.clock.pauseAt(start + 1000);
}

describe('the production build', { timeout: SUITE_TIMEOUT_MS * 2 }, () => {
  test('holds the page, content-hashed assets and the self-hosted font, the same on every build', async () => {
    const first = await buildPages('shell-production', 'production');
    const again = await buildPages('shell-production-again', 'production');
    const names = await listFiles(first);
    assert.ok(names.includes('index.html'));
    // Beside the hashed assets: the site's own files, under the names the web expects.
    const siteFile = (n) =>
      /^[a-z0-9-]+(\/[a-z0-9-]+)?\.html$/.test(n) ||
      /^(sw\.js|asset-list\.json|manifest\.webmanifest|robots\.txt|sitemap\.xml|[a-z0-9-]+\.png)$/.test(n);
    for (const name of ['sw.js', 'manifest.webmanifest', 'about.html', 'tools/pdf-merge.html'])
      assert.ok(names.includes(name), name);
    for (const name of names.filter((n) => n !== 'index.html' && !siteFile(n))) {
      assert.match(name, /^assets\/[A-Za-z.0-9-]+-[A-Za-z0-9_-]{8}\.(js|css|woff2|wasm)$/, name);
    }
    assert.ok(
      names.some((n) => n.endsWith('.woff2')),
      'Pretendard is bundled',
    );
    assert.deepEqual(await listFiles(again), names);
    for (const name of names) {
      assert.ok((await readFile(path.join(first, name))).equals(await readFile(path.join(again, name))), name);
    }
    const html = await readFile(path.join(first, 'index.html'), 'utf8');
    for (const [tag, attributes, body] of html.matchAll(/<script\b([^>]*)>([\s\S]*?)<\/script>/g)) {
      assert.match(attributes, /\bsrc="\/assets\//, tag);
      assert.equal(body.trim(), '', tag);
    }
    assert.doesNotMatch(html, /\son[a-z]+=/i, 'no inline event handlers');
    const bundle = (
      await Promise.all(names.filter((n) => n.endsWith('.js')).map((n) => readFile(path.join(first, n), 'utf8')))
    ).join('');
    assert.doesNotMatch(
      bundle,
      /__moasemCrashOnce|__MOASEM_TEST_ACCOUNT__|__moasemTest/,
      'test hooks stay out of the real build',
    );
  });
});

describe('routes and history', { timeout: SUITE_TIMEOUT_MS }, () => {
  test('the landing page opens the app, and back and forward return with the heading focused', async () => {
    const { page, context, errors } = await openPage(browser, `${server.origin}/`);
    await page.getByRole('heading', { name: /파일 하나 놓으면/ }).waitFor();
    await page
      .getByText(
        '회사 · 크루 운영사의 지급률과 세금을 계산해 지급 명세서부터 은행 대량이체 파일까지 한\u00a0번에 만들어요.',
      )
      .waitFor();
    await page.getByRole('link', { name: '정산 시작하기' }).press('Enter');
    await page.getByRole('tab', { name: '정산' }).waitFor();
    assert.equal(
      await page.evaluate(() => !!document.activeElement?.closest('main')),
      true,
      'the keyboard goes on from the new view',
    );
    assert.equal(new URL(page.url()).pathname, '/app');
    await page.getByRole('tab', { name: 'AI 베타' }).waitFor();
    await page.goBack();
    await page.getByRole('heading', { name: /파일 하나 놓으면/ }).waitFor();
    assert.equal(await page.evaluate(() => document.activeElement?.textContent), '모아셈 · 방송 후원 정산');
    await page.goForward();
    await page.getByRole('tab', { name: '정산' }).waitFor();
    assert.equal(await page.evaluate(() => document.activeElement?.getAttribute('data-view-heading') !== null), true);
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('the start marker opens the app without staying in the history', async () => {
    const { page, context } = await openPage(browser, `${server.origin}/app`);
    const plainLength = await page.evaluate(() => history.length);
    await page.goto(`${server.origin}/?start`);
    await page.getByRole('tab', { name: '정산' }).waitFor();
    assert.equal(new URL(page.url()).href, `${server.origin}/app`);
    assert.equal(await page.evaluate(() => history.length), plainLength + 1);
    await page.goBack();
    assert.equal(new URL(page.url()).href, `${server.origin}/app`);
    await context.close();
  });

  test('logout is taken off the address', async () => {
    const { page, context } = await openPage(browser, `${server.origin}/app?logout`);
    await page.getByRole('tab', { name: '정산' }).waitFor();
    assert.equal(new URL(page.url()).search, '');
    await context.close();
  });

  test('an unknown tool with a search shows the tool list, the search and the not-found notice', async () => {
    const { page, context } = await openPage(browser, `${server.origin}/tools/no-such-tool?q=pdf`);
    await page.getByRole('heading', { name: '무료 도구' }).waitFor();
    await page.getByText('찾는 도구가 없어요. 아래 목록에서 골라 주세요.').waitFor();
    assert.equal(await page.getByRole('searchbox', { name: '도구 찾기' }).inputValue(), 'pdf');
    await page.getByRole('link', { name: /PDF 합치기/ }).waitFor();
    assert.equal(await page.getByRole('link', { name: /글자 수 세기/ }).count(), 0);
    await screenshots(page, 'shell-tools-not-found');
    await context.close();
  });

  test('routes whose screens come later say so honestly', async () => {
    const { page, context } = await openPage(browser, `${server.origin}/about`);
    for (const [path, title] of [
      ['/about', '방송 후원 정산을 파일 하나로'],
      ['/faq', '자주 묻는 질문'],
    ]) {
      await page.goto(`${server.origin}${path}`);
      assert.equal(await heading(page).textContent(), title, path);
      assert.equal(await page.getByText('준비 중', { exact: true }).count(), 0, path);
    }
    // A build with no account server says so on the account pages.
    for (const [path, title] of [
      ['/login', '로그인'],
      ['/signup', '회원가입'],
      ['/my', '마이페이지'],
    ]) {
      await page.goto(`${server.origin}${path}`);
      assert.equal(await heading(page).textContent(), title, path);
      await page.getByText('이 빌드에는 계정 기능이 없어요. 계산과 엑셀 받기는 로그인 없이 그대로 돼요.').waitFor();
    }
    await page.goto(`${server.origin}/?s=123e4567-e89b-12d3-a456-426614174000#k=abc`);
    assert.equal(await heading(page).textContent(), '공유받은 정산서');
    assert.equal(await page.getByRole('tab', { name: '정산' }).count(), 0);
    await context.close();
  });

  test('links in the page navigate without reloading; the footer leads back', async () => {
    const { page, context } = await openPage(browser, `${server.origin}/app`);
    await page.evaluate(() => (window.sameDocument = true));
    await page.getByRole('contentinfo').getByRole('link', { name: '무료 도구' }).click();
    await page.getByRole('heading', { name: '무료 도구' }).waitFor();
    await page.getByRole('contentinfo').getByRole('link', { name: '자주 묻는 질문' }).click();
    await page.getByRole('heading', { name: '자주 묻는 질문' }).waitFor();
    assert.equal(await page.evaluate(() => window.sameDocument), true);
    await context.close();
  });
});

describe('the landing page', { timeout: SUITE_TIMEOUT_MS }, () => {
  test('the carousel keeps each slide its own time and moves by keyboard', async () => {
    const context = await browser.newContext({ viewport: { width: 1440, height: 900 } });
    const page = await context.newPage();
    await stoppedClock(page);
    await page.goto(`${server.origin}/`);
    const selected = () => page.locator('[role=tab][aria-selected=true]').textContent();
    assert.equal(await selected(), '회사 정산');
    await page.mouse.move(5, 890);
    await page.clock.runFor(7_900);
    assert.equal(await selected(), '회사 정산');
    await page.clock.runFor(200);
    assert.equal(await selected(), '크리에이터');
    await page.clock.runFor(6_050);
    assert.equal(await selected(), '실수령액');
    await page.getByText('가입 없이 무료로 써요').waitFor();
    await page.getByRole('link', { name: /바로 써 보기/ }).waitFor();

    await page.getByRole('button', { name: '슬라이드 멈추기' }).click();
    await page.mouse.move(5, 890);
    await page.getByRole('button', { name: '슬라이드 다시 넘기기' }).waitFor();
    await page.clock.runFor(20_000);
    assert.equal(await selected(), '실수령액');

    await page.getByRole('tab', { name: '실수령액' }).focus();
    await page.keyboard.press('End');
    assert.equal(await selected(), '한글 금액');
    await page.keyboard.press('ArrowRight');
    assert.equal(await selected(), '회사 정산');
    await page.keyboard.press('ArrowLeft');
    await page.keyboard.press('Home');
    assert.equal(await selected(), '회사 정산');
    assert.equal(await page.evaluate(() => document.activeElement?.getAttribute('role')), 'tab');
    await context.close();
  });

  test("the tools' example cards carry the figures the engine worked out", async () => {
    // The real clock: the engine's worker starts on timers.
    const context = await browser.newContext({ viewport: { width: 1440, height: 900 }, reducedMotion: 'reduce' });
    const page = await context.newPage();
    await page.goto(`${server.origin}/`);
    await page.getByRole('tab', { name: '실수령액' }).click();
    await page
      .getByRole('img', { name: /^예시: 후원 1,000,000원/ })
      .getByText('580,200원')
      .waitFor();
    await page.getByRole('tab', { name: '목표 후원' }).click();
    await page
      .getByRole('img', { name: /^예시: 받고 싶은 실수령액/ })
      .getByText('1,723,532원')
      .waitFor();
    await page.getByRole('tab', { name: '한글 금액' }).click();
    await page
      .getByRole('img', { name: /^예시: 1,250,000/ })
      .getByText('金 壹佰貳拾伍萬 원整')
      .waitFor();
    await page.getByRole('tab', { name: '견적서' }).click();
    const quote = page.getByRole('img', { name: /^예시: 영상 편집/ });
    await quote.getByText('일금 사십이만구천원정 (₩429,000)').waitFor();
    assert.match(await quote.getAttribute('aria-label'), /직인$/u);
    await screenshots(page, 'shell-landing-quote-card');
    await context.close();
  });

  test('under reduced motion it stays, and the example shows its final figures', async () => {
    const context = await browser.newContext({ viewport: { width: 1440, height: 900 }, reducedMotion: 'reduce' });
    const page = await context.newPage();
    await stoppedClock(page);
    await page.goto(`${server.origin}/`);
    await page.getByText('1,585,880').waitFor();
    await page.clock.runFor(30_000);
    assert.equal(await page.locator('[role=tab][aria-selected=true]').textContent(), '회사 정산');
    await page.getByText('후원 파일은 서버에 올리지 않고 이 기기 안에서 계산해요.').waitFor();
    for (const name of [
      '정산은 네 단계로 끝나요',
      '팀 · 회사와 함께 쓰고, 잠근 채로 보관해요',
      '무료 도구',
      '이번 시즌 정산, 지금 맡겨 보세요',
    ]) {
      await page.getByRole('heading', { name, exact: true }).waitFor();
    }
    for (const step of ['후원 내역을 놓아요', '지급률과 세금을 정해요', '명세서가 나와요', '이체 파일을 받아요']) {
      await page.getByRole('heading', { name: step }).waitFor();
    }
    await page.getByRole('link', { name: '회원가입' }).waitFor();
    await screenshots(page, 'shell-landing');
    await page.getByRole('button', { name: '네 단계 보기' }).click();
    await page.waitForFunction(() => document.getElementById('steps').getBoundingClientRect().top < 200);
    await context.close();
  });

  test('the example counts up in its phases', async () => {
    const context = await browser.newContext({ viewport: { width: 1440, height: 900 } });
    const page = await context.newPage();
    await stoppedClock(page);
    await page.goto(`${server.origin}/`);
    const net = page.locator('.demo-table tbody tr').first().locator('td').nth(4);
    await page.clock.runFor(300);
    assert.equal(await net.textContent(), '0원');
    await page.clock.runFor(3_500);
    assert.equal(await net.textContent(), '1,585,880원');
    await context.close();
  });
});

describe('keyboard and recovery', { timeout: SUITE_TIMEOUT_MS }, () => {
  test('the skip link is the first stop and moves focus to the main region', async () => {
    const { page, context } = await openPage(browser, `${server.origin}/app`);
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement?.textContent), '본문으로 건너뛰기');
    await screenshots(page, 'shell-skip-link', [[1440, 900]]);
    await page.keyboard.press('Enter');
    assert.equal(await page.evaluate(() => document.activeElement?.id), 'main');
    await context.close();
  });

  test('the app tabs move with the arrow keys', async () => {
    const { page, context } = await openPage(browser, `${server.origin}/app`);
    await page.getByRole('tab', { name: '정산' }).focus();
    await page.keyboard.press('ArrowRight');
    await page.getByRole('heading', { name: '고급 분석' }).waitFor();
    // The tab works on the open workspace's session: nothing confirmed yet, no file.
    await page.getByText('시즌을 확정하면 여기에 쌓여요.', { exact: false }).waitFor();
    await page.getByRole('heading', { name: '후원 비중' }).waitFor();
    await page.keyboard.press('End');
    await page.getByRole('heading', { name: 'AI 정산 비서' }).waitFor();
    assert.equal(await page.getByRole('tab', { name: /AI/ }).getAttribute('aria-selected'), 'true');
    await context.close();
  });

  test('a rendering failure shows the crash screen, and 다시 그리기 recovers', async () => {
    const { page, context } = await openPage(browser, `${server.origin}/app`);
    const logged = [];
    page.on('console', (message) => message.type() === 'error' && logged.push(message.text()));
    await page.locator('#settle-heading').waitFor();
    await page.evaluate(() => window.__moasemCrashOnce());
    await page.getByRole('heading', { name: '화면을 그리다 문제가 생겼어요' }).waitFor();
    await page.getByText('이 브라우저에 저장한 요율 · 계좌 · 엔터 정보는 그대로 있어요.', { exact: false }).waitFor();
    assert.match(await page.locator('pre').textContent(), /시험용 화면 오류/);
    assert.ok(
      logged.some((text) => text.startsWith('[모아셈] 화면 오류')),
      logged.join('\n'),
    );
    await page.getByRole('tab', { name: '정산' }).waitFor();
    await screenshots(page, 'shell-crash');
    await page.getByRole('button', { name: '다시 그리기' }).click();
    await page.locator('#settle-heading').waitFor();
    await context.close();
  });

  test('going offline shows the bar, coming back hides it', async () => {
    const { page, context } = await openPage(browser, `${server.origin}/app`);
    const bar = page.getByText(
      '인터넷이 끊겼어요. 파일 계산 · 엑셀 만들기는 그대로 되고, 계정 저장 · AI 는 연결되면 다시 해 주세요.',
    );
    await page.getByRole('tab', { name: '정산' }).waitFor();
    await context.setOffline(true);
    await bar.waitFor();
    await screenshots(page, 'shell-offline');
    await context.setOffline(false);
    await bar.waitFor({ state: 'detached' });
    await context.close();
  });
});

describe('a newer front end', { timeout: SUITE_TIMEOUT_MS }, () => {
  test('is looked for when the page becomes visible, at most every 30 minutes, and offers 새로고침', async () => {
    const context = await browser.newContext({ viewport: { width: 1440, height: 900 } });
    const page = await context.newPage();
    await stoppedClock(page);
    await page.goto(`${server.origin}/app`);
    await page.getByRole('tab', { name: '정산' }).waitFor();
    const fetched = [];
    await page.route(`${server.origin}/`, async (route) => {
      fetched.push(route.request().url());
      const response = await route.fetch();
      const html = (await response.text()).replace(
        /src="\/assets\/index-[^"]+\.js"/,
        'src="/assets/index-NEWER123.js"',
      );
      await route.fulfill({ response, body: html });
    });
    const bar = page.getByText('새 버전이 나왔어요. 하던 일을 저장한 뒤 새로고침해 주세요.');
    await page.evaluate(() => document.dispatchEvent(new Event('visibilitychange')));
    await page.waitForTimeout(200);
    assert.equal(fetched.length, 0, 'not within 30 minutes of the last look');
    await page.clock.runFor(31 * 60 * 1000);
    await page.evaluate(() => document.dispatchEvent(new Event('visibilitychange')));
    await bar.waitFor();
    assert.equal(fetched.length, 1);
    await page.getByRole('button', { name: '새로고침' }).waitFor();
    await context.close();
  });
});

const FILE_A = fixture('3회차_후원내역.csv');
const FILE_B = fixture('4회차_후원내역.csv');

describe('incoming files', { timeout: SUITE_TIMEOUT_MS }, () => {
  test('the desktop open queue loads a file, then asks before replacing it; Escape and 취소 keep it', async () => {
    const { page, context, errors } = await openPage(browser, `${server.origin}/`, { inits: [installFakeIpc] });
    await queueOpenedFiles(page, [FILE_A]);
    await page.getByRole('tab', { name: '정산' }).waitFor();
    assert.equal(new URL(page.url()).pathname, '/app');
    await page.locator('.file-label').getByText('3회차_후원내역.csv').waitFor();

    await queueOpenedFiles(page, [FILE_B]);
    const question = page.getByText(
      '지금 파일 「3회차_후원내역.csv」 대신 받은 파일 「4회차_후원내역.csv」로 정산할까요?',
    );
    await question.waitFor();
    await screenshots(page, 'shell-replace-question');
    await page.keyboard.press('Escape');
    await question.waitFor({ state: 'detached' });
    await page.locator('.file-label').getByText('3회차_후원내역.csv').waitFor();

    await queueOpenedFiles(page, [FILE_B]);
    await page.getByRole('alertdialog').getByRole('button', { name: '취소' }).click();
    await page.locator('.file-label').getByText('3회차_후원내역.csv').waitFor();

    await queueOpenedFiles(page, [FILE_B]);
    await page.getByRole('button', { name: '바꾸기' }).click();
    await page.locator('.file-label').getByText('4회차_후원내역.csv').waitFor();
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('files shared to the installed app wait in the share cache and open the app', async () => {
    const { page, context } = await openPage(browser, `${server.origin}/`);
    await page.evaluate(
      async (file) => {
        const bytes = new Uint8Array(file.bytes);
        const cache = await caches.open('moasem-share');
        await cache.put(
          '/share-target/2',
          new Response(bytes, { headers: { 'x-file-name': encodeURIComponent('나중.csv') } }),
        );
        await cache.put(
          '/share-target/10',
          new Response(bytes, { headers: { 'x-file-name': encodeURIComponent('마지막.csv') } }),
        );
        await cache.put(
          '/share-target/1',
          new Response(bytes, { headers: { 'x-file-name': encodeURIComponent(file.name) } }),
        );
      },
      { name: FILE_A.name, bytes: [...FILE_A.bytes] },
    );
    await page.goto(`${server.origin}/?share=1`);
    await page.locator('.file-label').waitFor();
    assert.equal(new URL(page.url()).pathname, '/app');
    assert.equal(new URL(page.url()).search, '');
    // The share cache is gone (the background worker keeps its own application cache beside it).
    assert.equal((await page.evaluate(() => caches.keys())).includes('moasem-share'), false);
    await context.close();
  });

  test('a file dropped outside a drop zone does nothing', async () => {
    const { page, context } = await openPage(browser, `${server.origin}/app`);
    await page.locator('#settle-heading').waitFor({ state: 'attached' });
    await dropFiles(page, 'header', [FILE_A]);
    await page.waitForTimeout(200);
    assert.equal(await page.locator('.file-label').count(), 0);
    assert.equal(new URL(page.url()).href, `${server.origin}/app`);
    await queueOpenedFiles(page, [FILE_A]);
    await page.locator('.file-label').getByText('3회차_후원내역.csv').waitFor();
    await screenshots(page, 'shell-app-with-file');
    await context.close();
  });

  test('inside the desktop host the crash text names 이 PC and no browser bars show', async () => {
    const { page, context } = await openPage(browser, `${server.origin}/app`, { inits: [installFakeIpc] });
    await context.setOffline(true);
    await page.evaluate(() => window.__moasemCrashOnce());
    await page.getByText('이 PC에 저장한 요율 · 계좌 · 엔터 정보는 그대로 있어요.', { exact: false }).waitFor();
    assert.equal(await page.getByText('인터넷이 끊겼어요.', { exact: false }).count(), 0);
    await context.close();
  });
});
