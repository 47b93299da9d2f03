// Saving from an installed web app on Apple touch devices: the share sheet,
// and the strip that waits for a fresh click when the share came too late.

import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { buildPages, SUITE_TIMEOUT_MS, launchChromium, openPage, serve, trackObjectUrls } from './harness.mjs';

const IPHONE = 'Mozilla/5.0 (iPhone; CPU iPhone OS 17_5 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.5 Mobile/15E148 Safari/604.1';
const MACINTOSH = 'Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.5 Safari/605.1.15';

let server;
let browser;
let pageUrl;

before(async () => {
  server = await serve(await buildPages('share-sheet'));
  pageUrl = `${server.origin}/tests/browser/pages/bridge.html`;
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  await server?.close();
});

/**
 * Stubs the device before the page runs: touch points, the standalone flag or
 * display mode, and a share function answering from window.shareAnswers
 * ("ok" or an error name), recording what each call shared.
 */
function fakeDevice({ touchPoints, standaloneFlag, displayStandalone, canShare }) {
  Object.defineProperty(Navigator.prototype, 'maxTouchPoints', { get: () => touchPoints });
  if (standaloneFlag) Object.defineProperty(Navigator.prototype, 'standalone', { get: () => true });
  const realMatchMedia = window.matchMedia.bind(window);
  window.matchMedia = (query) =>
    query === '(display-mode: standalone)' ? { matches: displayStandalone, media: query } : realMatchMedia(query);
  window.shareAnswers = [];
  window.shared = [];
  Navigator.prototype.canShare = () => canShare;
  Navigator.prototype.share = async (data) => {
    window.shared.push({ names: data.files.map((f) => f.name), title: data.title });
    const answer = window.shareAnswers.shift() ?? 'ok';
    if (answer !== 'ok') throw new DOMException('share answer', answer);
  };
}

const INSTALLED_IPHONE = { userAgent: IPHONE, device: { touchPoints: 5, standaloneFlag: true, displayStandalone: false, canShare: true } };

async function devicePage({ userAgent, device }) {
  return openPage(browser, pageUrl, { userAgent, inits: [[fakeDevice, device], trackObjectUrls] });
}

/** Starts saveZip without waiting, so the test can answer the strip. */
function startSave(page, name, answers) {
  return page.evaluate(
    async ({ name, answers }) => {
      window.shareAnswers = answers;
      const bridge = await window.bridgeTest.getBridge();
      window.saves = window.saves ?? {};
      window.saves[name] = bridge.saveZip(name, new Uint8Array([0x50, 0x4b]));
    },
    { name, answers },
  );
}

const saveResult = (page, name) => page.evaluate((n) => window.saves[n], name);
const sharedCount = (page) => page.evaluate(() => window.shared.length);
const downloads = (page) => page.evaluate(() => window.objectUrls.length);

describe('which devices use the share sheet', { timeout: SUITE_TIMEOUT_MS }, () => {
  const cases = [
    { label: 'iPhone installed app', ...INSTALLED_IPHONE, shares: true },
    { label: 'iPhone in the browser', userAgent: IPHONE, device: { ...INSTALLED_IPHONE.device, standaloneFlag: false }, shares: false },
    { label: 'iPad reporting Macintosh, standalone display', userAgent: MACINTOSH, device: { touchPoints: 5, standaloneFlag: false, displayStandalone: true, canShare: true }, shares: true },
    { label: 'Mac without touch, standalone display', userAgent: MACINTOSH, device: { touchPoints: 0, standaloneFlag: false, displayStandalone: true, canShare: true }, shares: false },
    { label: 'iPhone that cannot share files', userAgent: IPHONE, device: { ...INSTALLED_IPHONE.device, canShare: false }, shares: false },
  ];
  for (const c of cases) {
    test(c.label, async () => {
      const { page, context } = await devicePage(c);
      await startSave(page, '정산.zip', ['ok']);
      assert.equal(await saveResult(page, '정산.zip'), true);
      assert.equal(await sharedCount(page), c.shares ? 1 : 0);
      assert.equal(await downloads(page), c.shares ? 0 : 1);
      await context.close();
    });
  }
});

describe('share answers', { timeout: SUITE_TIMEOUT_MS }, () => {
  const cases = [
    { answer: 'ok', result: true, downloaded: 0 },
    { answer: 'AbortError', result: false, downloaded: 0 },
    { answer: 'DataError', result: true, downloaded: 1 },
  ];
  for (const c of cases) {
    test(`${c.answer} gives ${c.result}${c.downloaded ? ' by download' : ''}`, async () => {
      const { page, context } = await devicePage(INSTALLED_IPHONE);
      await startSave(page, '정산.zip', [c.answer]);
      assert.equal(await saveResult(page, '정산.zip'), c.result);
      assert.deepEqual(await page.evaluate(() => window.shared), [{ names: ['정산.zip'], title: '정산.zip' }]);
      assert.equal(await downloads(page), c.downloaded);
      await context.close();
    });
  }
});

describe('the pending-share strip', { timeout: SUITE_TIMEOUT_MS }, () => {
  const strip = (page) => page.locator('.share-strip');
  const shareButton = (page) => page.getByRole('button', { name: '저장 · 보내기' });
  const closeButton = (page) => page.getByRole('button', { name: '닫기' });

  async function laterSave(name) {
    const opened = await devicePage(INSTALLED_IPHONE);
    await startSave(opened.page, name, ['NotAllowedError']);
    await strip(opened.page).waitFor();
    return opened;
  }

  test('a share that needs a fresh click waits in the strip; its button shares again and settles true', async () => {
    const { page, context } = await laterSave('정산_봄.zip');
    assert.equal(await page.locator('.share-strip span').textContent(), '「정산_봄.zip」이 준비됐어요.');
    assert.equal(await page.evaluate(() => document.activeElement?.textContent), '저장 · 보내기');
    assert.equal(await page.evaluate(() => window.bridgeTest.pendingShare()?.fileName), '정산_봄.zip');
    await page.evaluate(() => window.shareAnswers.push('ok'));
    await shareButton(page).click();
    assert.equal(await saveResult(page, '정산_봄.zip'), true);
    assert.equal(await strip(page).count(), 0);
    assert.equal(await page.evaluate(() => window.bridgeTest.pendingShare()), null);
    assert.equal(await sharedCount(page), 2);
    assert.equal(await downloads(page), 0);
    await context.close();
  });

  test('closing the strip settles false', async () => {
    const { page, context } = await laterSave('정산.zip');
    await closeButton(page).click();
    assert.equal(await saveResult(page, '정산.zip'), false);
    assert.equal(await strip(page).count(), 0);
    assert.equal(await sharedCount(page), 1);
    await context.close();
  });

  test('a second share from the strip that is aborted settles false', async () => {
    const { page, context } = await laterSave('정산.zip');
    await page.evaluate(() => window.shareAnswers.push('AbortError'));
    await shareButton(page).click();
    assert.equal(await saveResult(page, '정산.zip'), false);
    assert.equal(await strip(page).count(), 0);
    await context.close();
  });

  test('a second pending share replaces the first, which settles false', async () => {
    const { page, context } = await laterSave('첫째.zip');
    await startSave(page, '둘째.zip', ['NotAllowedError']);
    assert.equal(await saveResult(page, '첫째.zip'), false);
    await page.getByText('「둘째.zip」이 준비됐어요.').waitFor();
    await closeButton(page).click();
    assert.equal(await saveResult(page, '둘째.zip'), false);
    await context.close();
  });
});
