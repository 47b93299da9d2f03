// The browser kind of the platform bridge, in Chromium.

import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { after, before, describe, test } from 'node:test';
import {
  buildPages,
  SUITE_TIMEOUT_MS,
  CP949_CSV,
  launchChromium,
  openPage,
  serve,
  trackObjectUrls,
  utf16leWithBom,
  XLSX_BYTES,
} from './harness.mjs';

let server;
let browser;
let pageUrl;

before(async () => {
  server = await serve(await buildPages('browser-bridge'));
  pageUrl = `${server.origin}/tests/browser/pages/bridge.html`;
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  await server?.close();
});

describe('kind and device word', { timeout: SUITE_TIMEOUT_MS }, () => {
  test('a page without the host IPC object is the browser kind', async () => {
    const { page, context, errors } = await openPage(browser, pageUrl);
    const seen = await page.evaluate(async () => {
      const bridge = await window.bridgeTest.getBridge();
      return {
        kind: bridge.kind,
        detected: window.bridgeTest.bridgeKind(),
        word: window.bridgeTest.deviceWord(),
        same: bridge === (await window.bridgeTest.getBridge()),
        speech: ['transcribe', 'sttCheck', 'sttCancel'].filter((op) => op in bridge),
      };
    });
    assert.deepEqual(seen, { kind: 'browser', detected: 'browser', word: '이 브라우저', same: true, speech: [] });
    assert.deepEqual(errors, []);
    await context.close();
  });
});

describe('openFiles through the hidden file input', { timeout: SUITE_TIMEOUT_MS }, () => {
  async function startOpen(page) {
    const chooser = page.waitForEvent('filechooser');
    await page.evaluate(() => {
      window.opened = window.bridgeTest.getBridge().then((bridge) => bridge.openFiles());
    });
    return chooser;
  }

  const resultOf = (page) =>
    page.evaluate(async () => {
      const files = await window.opened;
      return files && files.map((f) => ({ name: f.name, bytes: Array.from(f.bytes) }));
    });

  test('the chosen files arrive in order as their bytes (the engine decodes them)', async () => {
    const { page, context } = await openPage(browser, pageUrl);
    const chooser = await startOpen(page);
    const input = await page.evaluate(() => {
      const el = document.querySelector('input[type=file]');
      return { accept: el.accept, multiple: el.multiple, display: getComputedStyle(el).display };
    });
    assert.deepEqual(input, { accept: '.csv,.txt,.xlsx', multiple: true, display: 'none' });
    assert.equal(chooser.isMultiple(), true);

    await chooser.setFiles([
      { name: '3회차.csv', mimeType: 'text/csv', buffer: Buffer.from(CP949_CSV) },
      { name: '메모.txt', mimeType: 'text/plain', buffer: Buffer.from(utf16leWithBom('후원자\t하트\n')) },
      { name: '위플랩.XLSX', mimeType: 'application/octet-stream', buffer: Buffer.from(XLSX_BYTES) },
    ]);
    assert.deepEqual(await resultOf(page), [
      { name: '3회차.csv', bytes: CP949_CSV },
      { name: '메모.txt', bytes: utf16leWithBom('후원자\t하트\n') },
      { name: '위플랩.XLSX', bytes: XLSX_BYTES },
    ]);
    assert.equal(await page.locator('input[type=file]').count(), 0, 'the input is removed after the choice');
    await context.close();
  });

  test('cancelling the chooser gives null, not an empty list, and removes the input', async () => {
    const { page, context } = await openPage(browser, pageUrl);
    await startOpen(page);
    await page.evaluate(() => document.querySelector('input[type=file]').dispatchEvent(new Event('cancel')));
    assert.equal(await resultOf(page), null);
    assert.equal(await page.locator('input[type=file]').count(), 0);
    await context.close();
  });
});

describe('saving by download', { timeout: SUITE_TIMEOUT_MS }, () => {
  async function savePage() {
    const opened = await openPage(browser, pageUrl, { inits: [trackObjectUrls] });
    return opened;
  }

  test('saveZip and saveFile download the bytes under the default name with the type\'s MIME', async () => {
    const { page, context } = await savePage();
    const saves = [
      { call: 'saveZip', name: '정산_2025 봄.zip', bytes: [0x50, 0x4b, 0x05, 0x06, 0, 0], mime: 'application/zip' },
      { call: 'saveFile', type: 'WORKBOOK_FILE', name: '홍길동_재이체.xlsx', bytes: XLSX_BYTES, mime: 'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet' },
      { call: 'saveFile', type: 'CALENDAR_FILE', name: '지급일.ics', bytes: [...Buffer.from('BEGIN:VCALENDAR\r\n')], mime: 'text/calendar' },
    ];
    for (const save of saves) {
      const download = page.waitForEvent('download');
      const result = await page.evaluate(async (s) => {
        const bridge = await window.bridgeTest.getBridge();
        const bytes = new Uint8Array(s.bytes);
        return s.call === 'saveZip'
          ? bridge.saveZip(s.name, bytes)
          : bridge.saveFile(s.name, bytes, window.bridgeTest.fileTypes[s.type]);
      }, save);
      assert.equal(result, true, save.name);
      const file = await download;
      assert.equal(file.suggestedFilename(), save.name);
      assert.deepEqual([...(await readFile(await file.path()))], save.bytes, save.name);
    }
    const urls = await page.evaluate(() => window.objectUrls);
    assert.deepEqual(urls.map((u) => u.type), saves.map((s) => s.mime));
    assert.equal(await page.locator('a').count(), 0, 'the temporary links are gone');
    await context.close();
  });

  test('a Blob handed to saveZip is downloaded as it is, not copied into a new one', async () => {
    const { page, context } = await savePage();
    const bytes = [0x50, 0x4b, 0x03, 0x04, 0xff, 0x00];
    const download = page.waitForEvent('download');
    const seen = await page.evaluate(async (list) => {
      const bridge = await window.bridgeTest.getBridge();
      const given = new Blob([new Uint8Array(list)], { type: 'application/zip' });
      let handed = null;
      const create = URL.createObjectURL;
      URL.createObjectURL = (blob) => ((handed = blob), create(blob));
      const saved = await bridge.saveZip('정산_봄.zip', given);
      URL.createObjectURL = create;
      return { saved, same: handed === given };
    }, bytes);
    assert.deepEqual(seen, { saved: true, same: true });
    const file = await download;
    assert.equal(file.suggestedFilename(), '정산_봄.zip');
    assert.deepEqual([...(await readFile(await file.path()))], bytes);
    await context.close();
  });

  test('two quick downloads each get their own object URL, each released one second later', async () => {
    const { page, context } = await savePage();
    await page.evaluate(async () => {
      const bridge = await window.bridgeTest.getBridge();
      await bridge.saveZip('a.zip', new Uint8Array([1]));
      await bridge.saveZip('b.zip', new Uint8Array([2]));
    });
    const early = await page.evaluate(() => window.objectUrls.map((u) => u.revokedAt));
    assert.deepEqual(early, [null, null], 'not released straight away');
    await page.waitForFunction(() => window.objectUrls.every((u) => u.revokedAt !== null), null, { timeout: 5000 });
    const urls = await page.evaluate(() => window.objectUrls);
    assert.equal(urls.length, 2);
    assert.notEqual(urls[0].url, urls[1].url);
    for (const u of urls) {
      const lifetime = u.revokedAt - u.createdAt;
      assert.ok(lifetime >= 990 && lifetime < 3000, `released after ${lifetime} ms`);
    }
    await context.close();
  });
});

function recordWindowOpen() {
  window.openCalls = [];
  window.open = (...args) => {
    window.openCalls.push(args);
    return null;
  };
}

describe('openExternal', { timeout: SUITE_TIMEOUT_MS }, () => {
  const cases = [
    { url: 'https://example.com/a?b=1', opened: 'https://example.com/a?b=1' },
    { url: 'http://example.com', opened: 'http://example.com/' },
    { url: 'mailto:help@example.com', opened: 'mailto:help@example.com' },
    { url: 'tel:+82-2-123-4567', opened: 'tel:+82-2-123-4567' },
    { url: 'javascript:alert(1)', opened: null },
    { url: 'file:///etc/passwd', opened: null },
    { url: 'data:text/html,<b>x</b>', opened: null },
    { url: 'blob:http://127.0.0.1/x', opened: null },
    { url: '/relative/path', opened: null },
    { url: '', opened: null },
  ];

  test('opens only http, https, mailto and tel URLs, in a new context without opener', async () => {
    const { page, context } = await openPage(browser, pageUrl, { inits: [recordWindowOpen] });
    for (const c of cases) {
      const calls = await page.evaluate(async (url) => {
        window.openCalls = [];
        await (await window.bridgeTest.getBridge()).openExternal(url);
        return window.openCalls;
      }, c.url);
      assert.deepEqual(calls, c.opened ? [[c.opened, '_blank', 'noopener']] : [], c.url);
    }
    await context.close();
  });
});
