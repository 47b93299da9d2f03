// Shared set-up of the browser tests: a fresh build of the pages, a static
// server over it on the loopback address, and Debian's Chromium.

import { existsSync, statSync } from 'node:fs';
import { readFile, rm } from 'node:fs/promises';
import { createServer } from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { build } from 'vite';

// A hung page (a promise that never settles) fails its suite instead of the run.
export const SUITE_TIMEOUT_MS = 30_000;

export const repoRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');

const CHROMIUM_ARGS = [
  '--disable-gpu',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];

const MIME = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.mjs': 'text/javascript',
  '.css': 'text/css',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.json': 'application/json',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.xml': 'application/xml',
  '.txt': 'text/plain; charset=utf-8',
};

/** Builds the pages into build/web-test/<name> ("test" mode adds the bridge page). */
export async function buildPages(name, mode = 'test') {
  const outDir = path.join(repoRoot, 'build/web-test', name);
  await rm(outDir, { recursive: true, force: true });
  await build({
    root: repoRoot,
    configFile: path.join(repoRoot, 'vite.config.ts'),
    mode,
    logLevel: 'silent',
    build: { outDir },
  });
  return outDir;
}

/**
 * Serves `dir` on 127.0.0.1 at a free port; unknown paths fall back to /index.html like the host.
 * `htmlHeaders` are added to every HTML response (e.g. the host's content-security policy),
 * `scriptHeaders` to every script (a worker's policy comes from its own script's response).
 */
export async function serve(dir, { htmlHeaders = {}, scriptHeaders = {} } = {}) {
  const root = path.resolve(dir);
  const server = createServer(async (request, response) => {
    const pathname = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    let file = path.resolve(root, '.' + pathname);
    // Like the app server: the exact name, then name.html (the pre-rendered pages), then the start page.
    const isFile = (candidate) => existsSync(candidate) && statSync(candidate).isFile();
    if (file.startsWith(root + path.sep) && !pathname.endsWith('/') && !isFile(file) && isFile(file + '.html'))
      file += '.html';
    if (!file.startsWith(root + path.sep) || !isFile(file) || pathname.endsWith('/')) {
      file = path.join(root, 'index.html');
    }
    try {
      const body = await readFile(file);
      const type = MIME[path.extname(file)] ?? 'application/octet-stream';
      const extra = type.startsWith('text/html') ? htmlHeaders : type === 'text/javascript' ? scriptHeaders : {};
      response.writeHead(200, { 'content-type': type, ...extra });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const origin = `http://127.0.0.1:${server.address().port}`;
  return { origin, close: () => new Promise((resolve) => server.close(resolve)) };
}

function chromiumPath() {
  if (process.env.CHROMIUM_PATH) return process.env.CHROMIUM_PATH;
  for (const dir of (process.env.PATH ?? '').split(path.delimiter)) {
    const candidate = path.join(dir, 'chromium');
    if (dir && existsSync(candidate)) return candidate;
  }
  return '/usr/bin/chromium';
}

export function launchChromium() {
  return chromium.launch({ executablePath: chromiumPath(), args: CHROMIUM_ARGS });
}

/**
 * A page on its own context. Each of `inits` (a function, or [function, argument])
 * runs before any page script, e.g. to install a fake host IPC object or stub
 * browser facilities.
 */
export async function openPage(browser, url, { userAgent, inits = [] } = {}) {
  // The people who use this program run their browsers in Korean.
  const context = await browser.newContext({ userAgent, acceptDownloads: true, locale: 'ko-KR' });
  context.setDefaultTimeout(10_000);
  for (const init of inits) {
    const [script, arg] = Array.isArray(init) ? init : [init];
    await context.addInitScript(script, arg);
  }
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error));
  await page.goto(url);
  return { page, context, errors };
}

/** Records every object URL made and released, with the time and the blob's type. */
export function trackObjectUrls() {
  window.objectUrls = [];
  const create = URL.createObjectURL.bind(URL);
  const revoke = URL.revokeObjectURL.bind(URL);
  URL.createObjectURL = (blob) => {
    const url = create(blob);
    window.objectUrls.push({ url, type: blob.type, size: blob.size, createdAt: performance.now(), revokedAt: null });
    return url;
  };
  URL.revokeObjectURL = (url) => {
    const entry = window.objectUrls.find((e) => e.url === url);
    if (entry) entry.revokedAt = performance.now();
    revoke(url);
  };
}

/**
 * A stand-in for the desktop host's IPC object: records every call in
 * window.ipcCalls (byte bodies as arrays) and answers from window.ipcResponses
 * (per command; for fs_read_file per path). An answer {reject} rejects with
 * that message, {bytes} gives those bytes.
 */
export function installFakeIpc() {
  window.ipcCalls = [];
  window.ipcResponses = {};
  window.__MOASEM_IPC__ = {
    invoke(command, args, options) {
      const bodyOf = (value) => (value instanceof Uint8Array ? { body: Array.from(value) } : value);
      const recordedOptions = options ? { ...options, ...(options.body ? { body: Array.from(options.body) } : {}) } : null;
      window.ipcCalls.push({ command, args: bodyOf(args) ?? null, options: recordedOptions });
      let answer = window.ipcResponses[command];
      if (command === 'fs_read_file') answer = answer?.[args.path];
      if (answer && answer.reject) return Promise.reject(answer.reject);
      if (answer && answer.bytes) return Promise.resolve(new Uint8Array(answer.bytes));
      return Promise.resolve(answer ?? null);
    },
  };
}

/** Test data: CP949 "이름,금액,똠\n" (똠 exists only in CP949, not in plain EUC-KR). */
export const CP949_CSV = [0xc0, 0xcc, 0xb8, 0xa7, 0x2c, 0xb1, 0xdd, 0xbe, 0xd7, 0x2c, 0x8c, 0x63, 0x0a];
export const CP949_CSV_TEXT = '이름,금액,똠\n';

export function utf16leWithBom(text) {
  return [0xff, 0xfe, ...Buffer.from(text, 'utf16le')];
}

/** Not valid UTF-8 on purpose: a workbook must arrive as its bytes. */
export const XLSX_BYTES = [0x50, 0x4b, 0x03, 0x04, 0xff, 0x00, 0xc0, 0x80];

/**
 * Stands in for the desktop host's picked-file route ("/__picked/{path}"): answers
 * each path of `files` ({path: {bytes} or {reject}}) as the host does, 404 with the
 * sentence for anything else. Returns the paths the page asked for.
 */
export async function servePickedFiles(page, files) {
  const asked = [];
  await page.route('**/__picked/**', (route) => {
    const path = decodeURIComponent(new URL(route.request().url()).pathname.slice('/__picked/'.length));
    asked.push(path);
    const file = files[path];
    if (file && file.bytes) return route.fulfill({ status: 200, contentType: 'application/octet-stream', body: Buffer.from(file.bytes) });
    const message = file && file.reject ? file.reject : `직접 고른 파일만 읽고 쓸 수 있어요: ${path}`;
    return route.fulfill({ status: 404, contentType: 'text/plain; charset=utf-8', body: message });
  });
  return asked;
}
