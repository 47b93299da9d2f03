// The desktop kind of the platform bridge against a stand-in host IPC object,
// checking the calls it makes and how it reads the answers.

import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import {
  buildPages,
  SUITE_TIMEOUT_MS,
  CP949_CSV,
  installFakeIpc,
  launchChromium,
  openPage,
  serve,
  servePickedFiles,
  utf16leWithBom,
  XLSX_BYTES,
} from './harness.mjs';

const MAC = 'Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15 (KHTML, like Gecko)';
const OPEN_DIALOG = {
  title: '후원 파일 선택 (CSV · 위플랩 엑셀, 여러 회차 가능)',
  multiple: true,
  directory: false,
  filters: [{ name: 'CSV · 엑셀', extensions: ['csv', 'txt', 'xlsx'] }],
};

let server;
let browser;
let pageUrl;

before(async () => {
  server = await serve(await buildPages('desktop-bridge'));
  pageUrl = `${server.origin}/tests/browser/pages/bridge.html`;
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  await server?.close();
});

async function desktopPage(userAgent) {
  return openPage(browser, pageUrl, { userAgent, inits: [installFakeIpc] });
}

/** Runs one bridge operation with the given host answers; gives its outcome and the IPC calls. */
function run(page, operation, responses, ...args) {
  return page.evaluate(
    async ({ operation, responses, args }) => {
      window.ipcResponses = responses;
      window.ipcCalls = [];
      const bridge = await window.bridgeTest.getBridge();
      const fileTypes = window.bridgeTest.fileTypes;
      const real = args.map((a) => (a && a.bytes ? new Uint8Array(a.bytes) : a && a.fileType ? fileTypes[a.fileType] : a));
      try {
        const value = await bridge[operation](...real);
        const plain = Array.isArray(value)
          ? value.map((f) => ({ name: f.name, bytes: Array.from(f.bytes) }))
          : value;
        return { value: plain, calls: window.ipcCalls };
      } catch (error) {
        return { error: String(error), calls: window.ipcCalls };
      }
    },
    { operation, responses, args },
  );
}

describe('kind, device word and speech operations', { timeout: SUITE_TIMEOUT_MS }, () => {
  test('with the host IPC object the bridge is the desktop kind; speech exists only on a Mac', async () => {
    for (const [userAgent, speech] of [[undefined, []], [MAC, ['transcribe', 'sttCheck', 'sttCancel']]]) {
      const { page, context, errors } = await desktopPage(userAgent);
      const seen = await page.evaluate(async () => {
        const bridge = await window.bridgeTest.getBridge();
        return {
          kind: bridge.kind,
          word: window.bridgeTest.deviceWord(),
          speech: ['transcribe', 'sttCheck', 'sttCancel'].filter((op) => typeof bridge[op] === 'function'),
        };
      });
      assert.deepEqual(seen, { kind: 'desktop', word: '이 PC', speech }, userAgent ?? 'Linux');
      assert.deepEqual(errors, []);
      await context.close();
    }
  });

  test('speech operations call the host commands, audio as the raw body with its extension header', async () => {
    const { page, context } = await desktopPage(MAC);
    const heard = await run(page, 'transcribe', { stt_file: ' 홍길동 10% ' }, { bytes: [1, 2, 3] }, 'webm');
    assert.deepEqual(heard, {
      value: ' 홍길동 10% ',
      calls: [{ command: 'stt_file', args: { body: [1, 2, 3] }, options: { headers: { 'x-ext': 'webm' } } }],
    });
    assert.deepEqual(await run(page, 'sttCheck', {}), { value: undefined, calls: [{ command: 'stt_check', args: null, options: null }] });
    assert.deepEqual(await run(page, 'sttCancel', {}), { value: undefined, calls: [{ command: 'stt_cancel', args: null, options: null }] });
    const refused = await run(page, 'sttCheck', { stt_check: { reject: '받아쓰기 도우미를 못 열었어요: 없음' } });
    assert.equal(refused.error, '받아쓰기 도우미를 못 열었어요: 없음');
    await context.close();
  });
});

describe('openFiles', { timeout: SUITE_TIMEOUT_MS }, () => {
  const files = {
    '/home/me/정산/3회차.csv': { bytes: CP949_CSV },
    'C:\\exports\\위플랩.XLSX': { bytes: XLSX_BYTES },
    '/home/me/메모.txt': { bytes: utf16leWithBom('메모') },
  };
  // Every file arrives as its bytes as they are on disk; the engine decodes them.
  const cases = [
    {
      label: 'several paths are read and keep the dialog order',
      picked: ['/home/me/정산/3회차.csv', 'C:\\exports\\위플랩.XLSX', '/home/me/메모.txt'],
      value: [
        { name: '3회차.csv', bytes: CP949_CSV },
        { name: '위플랩.XLSX', bytes: XLSX_BYTES },
        { name: '메모.txt', bytes: utf16leWithBom('메모') },
      ],
    },
    { label: 'a single path is a list of one', picked: '/home/me/메모.txt', value: [{ name: '메모.txt', bytes: utf16leWithBom('메모') }] },
    { label: 'no selection gives null', picked: null, value: null },
    { label: 'an empty selection gives null', picked: [], value: null },
  ];

  for (const c of cases) {
    test(`${c.label}, the bytes streamed by the host, not carried in a message`, async () => {
      const { page, context } = await desktopPage();
      const asked = await servePickedFiles(page, files);
      const outcome = await run(page, 'openFiles', { dialog_open: c.picked });
      assert.deepEqual(outcome.value, c.value);
      const paths = c.picked === null ? [] : [c.picked].flat();
      assert.deepEqual(outcome.calls, [{ command: 'dialog_open', args: OPEN_DIALOG, options: null }]);
      assert.deepEqual(asked.sort(), [...paths].sort());
      await context.close();
    });
  }

  test('a refused read rejects the whole operation with the host\'s message', async () => {
    const { page, context } = await desktopPage();
    await servePickedFiles(page, { '/a.csv': { bytes: [0x61] }, '/b.csv': { reject: '파일을 못 읽었어요: Permission denied' } });
    const outcome = await run(page, 'openFiles', { dialog_open: ['/a.csv', '/b.csv'] });
    assert.equal(outcome.error, '파일을 못 읽었어요: Permission denied');
    await context.close();
  });
});

describe('saving through the save dialog', { timeout: SUITE_TIMEOUT_MS }, () => {
  const bytes = [0x50, 0x4b, 0x05, 0x06];
  const cases = [
    { label: 'saveZip', operation: 'saveZip', args: ['정산_2025 봄.zip', { bytes }], dialog: { title: '정산 ZIP 저장', defaultPath: '정산_2025 봄.zip', filters: [{ name: 'ZIP', extensions: ['zip'] }] } },
    { label: 'saveFile with the workbook type', operation: 'saveFile', args: ['홍길동_재이체.xlsx', { bytes }, { fileType: 'WORKBOOK_FILE' }], dialog: { title: '엑셀 저장', defaultPath: '홍길동_재이체.xlsx', filters: [{ name: '엑셀', extensions: ['xlsx'] }] } },
    { label: 'saveFile with the web page type', operation: 'saveFile', args: ['홍길동_정산서.html', { bytes }, { fileType: 'WEB_PAGE_FILE' }], dialog: { title: '웹 페이지 저장', defaultPath: '홍길동_정산서.html', filters: [{ name: '웹 페이지', extensions: ['html'] }] } },
  ];
  const target = '/home/me/내 문서/정산 #1.zip';

  for (const c of cases) {
    test(`${c.label}: writes the bytes to the chosen path, or nothing when cancelled`, async () => {
      const { page, context } = await desktopPage();
      const saved = await run(page, c.operation, { dialog_save: target }, ...c.args);
      assert.deepEqual(saved, {
        value: true,
        calls: [
          { command: 'dialog_save', args: c.dialog, options: null },
          { command: 'fs_write_file', args: { path: target }, options: { body: bytes } },
        ],
      });
      const cancelled = await run(page, c.operation, { dialog_save: null }, ...c.args);
      assert.deepEqual(cancelled, { value: false, calls: [{ command: 'dialog_save', args: c.dialog, options: null }] });
      await context.close();
    });
  }

  test('a Blob (the export ZIP) is written as the body of a PUT to the save route, from a worker', async () => {
    const { page, context } = await desktopPage();
    const put = [];
    await context.route('**/__save/**', async (route) => {
      const request = route.request();
      const path = decodeURIComponent(new URL(request.url()).pathname.slice('/__save/'.length));
      put.push({ method: request.method(), path, body: [...(request.postDataBuffer() ?? [])] });
      if (path === '/refused.zip') return route.fulfill({ status: 404, contentType: 'text/plain; charset=utf-8', body: '파일을 못 썼어요: Permission denied' });
      return route.fulfill({ status: 200, body: '' });
    });
    const save = (target) =>
      page.evaluate(
        async ({ target, bytes }) => {
          window.ipcResponses = { dialog_save: target };
          window.ipcCalls = [];
          const bridge = await window.bridgeTest.getBridge();
          try {
            const value = await bridge.saveZip('정산_봄.zip', new Blob([new Uint8Array(bytes)], { type: 'application/zip' }));
            return { value, commands: window.ipcCalls.map((c) => c.command) };
          } catch (error) {
            return { error: String(error), commands: window.ipcCalls.map((c) => c.command) };
          }
        },
        { target, bytes },
      );
    assert.deepEqual(await save(target), { value: true, commands: ['dialog_save'] });
    assert.deepEqual(put, [{ method: 'PUT', path: target, body: bytes }]);
    assert.deepEqual(await save('/refused.zip'), { error: '파일을 못 썼어요: Permission denied', commands: ['dialog_save'] });
    assert.deepEqual(await save(null), { value: false, commands: ['dialog_save'] });
    assert.equal(put.length, 2, 'nothing written after a cancelled dialog');
    await context.close();
  });

  test('a failed write rejects with the file service\'s error', async () => {
    const { page, context } = await desktopPage();
    const outcome = await run(page, 'saveZip', { dialog_save: '/x.zip', fs_write_file: { reject: '쓸 수 없는 경로예요' } }, 'x.zip', { bytes });
    assert.equal(outcome.error, '쓸 수 없는 경로예요');
    await context.close();
  });
});

describe('openExternal', { timeout: SUITE_TIMEOUT_MS }, () => {
  test('asks the host to open http, https, mailto and tel URLs and nothing else', async () => {
    const { page, context } = await desktopPage();
    const cases = [
      ['https://example.com/도움말', 'https://example.com/%EB%8F%84%EC%9B%80%EB%A7%90'],
      ['mailto:help@example.com', 'mailto:help@example.com'],
      ['tel:010-1234-5678', 'tel:010-1234-5678'],
      ['javascript:alert(1)', null],
      ['file:///etc/passwd', null],
    ];
    for (const [url, opened] of cases) {
      const outcome = await run(page, 'openExternal', {}, url);
      assert.deepEqual(outcome.calls, opened ? [{ command: 'open_url', args: { url: opened }, options: null }] : [], url);
    }
    await context.close();
  });
});
