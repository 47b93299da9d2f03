// The production build of the start page: what the desktop host embeds, and
// what a person sees.

import assert from 'node:assert/strict';
import { mkdir, readdir, readFile } from 'node:fs/promises';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import {
  buildPages,
  SUITE_TIMEOUT_MS,
  CP949_CSV,
  installFakeIpc,
  launchChromium,
  openPage,
  repoRoot,
  serve,
  servePickedFiles,
  utf16leWithBom,
  XLSX_BYTES,
} from './harness.mjs';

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
  outDir = await buildPages('start-page', 'production');
  server = await serve(outDir);
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  await server?.close();
});

describe('the production build', { timeout: SUITE_TIMEOUT_MS }, () => {
  test('holds only the start page and content-hashed assets, the same on every build', async () => {
    const first = await listFiles(outDir);
    assert.ok(first.includes('index.html'));
    for (const name of first.filter((n) => n !== 'index.html')) {
      assert.match(name, /^assets\/[A-Za-z]+-[A-Za-z0-9_-]{8}\.(js|css)$/, name);
    }
    const again = await buildPages('start-page-again', 'production');
    assert.deepEqual(await listFiles(again), first);
    for (const name of first) {
      assert.ok((await readFile(path.join(outDir, name))).equals(await readFile(path.join(again, name))), name);
    }
  });

  test('has no inline scripts, only module scripts by src', async () => {
    const html = await readFile(path.join(outDir, 'index.html'), 'utf8');
    const scripts = [...html.matchAll(/<script\b([^>]*)>([\s\S]*?)<\/script>/g)];
    assert.ok(scripts.length > 0);
    for (const [tag, attributes, body] of scripts) {
      assert.match(attributes, /\bsrc="\/assets\//, tag);
      assert.equal(body.trim(), '', tag);
    }
    assert.doesNotMatch(html, /\son[a-z]+=/i, 'no inline event handlers');
  });
});

describe('the start page', { timeout: SUITE_TIMEOUT_MS }, () => {
  const picked = [
    { name: '3회차_후원내역.csv', mimeType: 'text/csv', buffer: Buffer.from(CP949_CSV) },
    { name: '메모.txt', mimeType: 'text/plain', buffer: Buffer.from(utf16leWithBom('후원자\t하트\n')) },
    { name: '위플랩.xlsx', mimeType: 'application/octet-stream', buffer: Buffer.from(XLSX_BYTES) },
  ];
  // Files arrive as their bytes; the engine decodes them.
  const listed = [
    ['3회차_후원내역.csv', '13바이트'],
    ['메모.txt', '16바이트'],
    ['위플랩.xlsx', '8바이트'],
  ];
  const fileRows = (page) =>
    page.locator('.file-list li').evaluateAll((items) =>
      items.map((li) => [li.querySelector('.file-name').textContent, li.querySelector('.file-size').textContent]),
    );

  test('shows the name and the device word, and lists picked files with their sizes', async () => {
    const { page, context, errors } = await openPage(browser, `${server.origin}/`);
    await page.setViewportSize({ width: 1280, height: 800 });
    assert.equal(await page.locator('h1').textContent(), '모아셈');
    await page.getByText('올린 파일은 이 브라우저 밖으로 나가지 않아요.').waitFor();

    const chooser = page.waitForEvent('filechooser');
    await page.locator('.drop-area').click();
    await (await chooser).setFiles(picked);
    await page.locator('.file-list li').nth(2).waitFor();
    assert.deepEqual(await fileRows(page), listed);

    const shot = path.join(repoRoot, 'build/artifacts/start-page.png');
    await mkdir(path.dirname(shot), { recursive: true });
    await page.screenshot({ path: shot });
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('lists dropped files the same way', async () => {
    const { page, context } = await openPage(browser, `${server.origin}/`);
    await page.evaluate((files) => {
      const transfer = new DataTransfer();
      for (const f of files) transfer.items.add(new File([new Uint8Array(f.bytes)], f.name));
      document.querySelector('.drop-area').dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
    }, picked.map((f) => ({ name: f.name, bytes: [...f.buffer] })));
    await page.locator('.file-list li').nth(2).waitFor();
    assert.deepEqual(await fileRows(page), listed);
    await context.close();
  });

  test('in the desktop host it says 이 PC and opens the native dialog', async () => {
    const { page, context, errors } = await openPage(browser, `${server.origin}/`, { inits: [installFakeIpc] });
    await page.getByText('올린 파일은 이 PC 밖으로 나가지 않아요.').waitFor();
    const asked = await servePickedFiles(page, { '/home/me/1회차.csv': { bytes: [0x61, 0x62] } });
    await page.evaluate(() => {
      window.ipcResponses = { dialog_open: ['/home/me/1회차.csv'] };
    });
    await page.locator('.drop-area').click();
    await page.locator('.file-list li').first().waitFor();
    assert.deepEqual(await fileRows(page), [['1회차.csv', '2바이트']]);
    assert.deepEqual(await page.evaluate(() => window.ipcCalls.map((c) => c.command)), ['dialog_open']);
    assert.deepEqual(asked, ['/home/me/1회차.csv'], 'the bytes came through the picked-file route');
    assert.deepEqual(errors, []);
    await context.close();
  });
});
