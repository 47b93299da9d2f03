// One settings-file format on every target: a file sealed by the native CLI
// (OpenSSL) or the WASM CLI (node:crypto) opens with the browser's WebCrypto,
// and a file WebCrypto seals, following the same layout, opens in both CLIs.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const native = process.env.MOASEM_NATIVE ?? path.join(root, 'build/bin/moasem');
const wasm = process.env.MOASEM_WASM ?? path.join(root, 'build/bin/moasem-wasm.mjs');
const subtle = globalThis.crypto.subtle;

const password = '다른 기기로 옮길 비밀번호 2026';
const bundle = JSON.stringify({
  v: 3,
  active: 'w1',
  list: [{ id: 'main', name: '기본' }, { id: 'w1', name: 'A팀' }],
  states: { main: '{"v":2,"enabled":true}', w1: '{"v":2}' },
  company: { fixed: [{ id: 'f1', name: '사무실', monthlyKrw: 500000 }], starts: {} },
});

const targets = [
  ['native', native, (args) => [native, args]],
  ['wasm', wasm, (args) => [process.execPath, [wasm, ...args]]],
];

const run = (command, args, input, cwd) => {
  const [cmd, argv] = command(args);
  return spawnSync(cmd, argv, { input, cwd, maxBuffer: 16 << 20 });
};

const tempDir = () => fs.mkdtempSync(path.join(os.tmpdir(), 'moasem-settings-'));
const b64 = (bytes) => Buffer.from(bytes).toString('base64');
const unb64 = (text) => new Uint8Array(Buffer.from(text, 'base64'));

const deriveKey = async (pass, salt, iterations) => {
  const material = await subtle.importKey('raw', new TextEncoder().encode(pass), 'PBKDF2', false, ['deriveKey']);
  return subtle.deriveKey({ name: 'PBKDF2', hash: 'SHA-256', salt, iterations }, material,
    { name: 'AES-GCM', length: 256 }, false, ['encrypt', 'decrypt']);
};

// The browser's way of writing the file.
const webCryptoSeal = async (text, pass) => {
  const salt = globalThis.crypto.getRandomValues(new Uint8Array(16));
  const iv = globalThis.crypto.getRandomValues(new Uint8Array(12));
  const key = await deriveKey(pass, salt, 600000);
  const sealed = new Uint8Array(await subtle.encrypt({ name: 'AES-GCM', iv }, key, new TextEncoder().encode(text)));
  const ciphertext = new Uint8Array(iv.length + sealed.length);
  ciphertext.set(iv);
  ciphertext.set(sealed, iv.length);
  return JSON.stringify({
    app: 'moasem', type: 'settings', v: 1, madeAt: new Date().toISOString(),
    workspaces: JSON.parse(text).list.length,
    kdf: { alg: 'PBKDF2-SHA256', iter: 600000, salt: b64(salt) },
    ciphertext: b64(ciphertext),
  }, null, 2);
};

const webCryptoOpen = async (fileText, pass) => {
  const file = JSON.parse(fileText);
  const combined = unb64(file.ciphertext);
  const key = await deriveKey(pass, unb64(file.kdf.salt), file.kdf.iter);
  const plain = await subtle.decrypt({ name: 'AES-GCM', iv: combined.subarray(0, 12) }, key, combined.subarray(12));
  return new TextDecoder().decode(plain);
};

// Seals with the CLI in a fresh folder; returns the text of the one file it wrote.
const cliSeal = (command) => {
  const dir = tempDir();
  fs.writeFileSync(path.join(dir, 'bundle.json'), bundle);
  const r = run(command, ['settings', 'seal', '--bundle', 'bundle.json'], password + '\n', dir);
  assert.equal(r.status, 0, r.stderr.toString());
  const written = fs.readdirSync(dir).filter((n) => n !== 'bundle.json');
  assert.equal(written.length, 1, `files written: ${written}`);
  assert.match(written[0], /^정산설정_\d{4}-\d{2}-\d{2}\.json$/);
  return fs.readFileSync(path.join(dir, written[0]), 'utf8');
};

const cliOpen = (command, fileText, pass) => {
  const dir = tempDir();
  fs.writeFileSync(path.join(dir, 'settings.json'), fileText);
  return run(command, ['settings', 'open', 'settings.json'], pass + '\n', dir);
};

for (const [label, file, command] of targets) {
  test(`${label} CLI seals a file WebCrypto opens`, async () => {
    const fileText = cliSeal(command);
    const layout = JSON.parse(fileText);
    assert.deepEqual(Object.keys(layout), ['app', 'type', 'v', 'madeAt', 'workspaces', 'kdf', 'ciphertext']);
    assert.deepEqual(layout.kdf.alg, 'PBKDF2-SHA256');
    assert.equal(layout.kdf.iter, 600000);
    assert.equal(layout.workspaces, 2);
    assert.equal(await webCryptoOpen(fileText, password), bundle);
    await assert.rejects(webCryptoOpen(fileText, password + 'x'));
  });

  test(`${label} CLI opens a file WebCrypto sealed`, async () => {
    const fileText = await webCryptoSeal(bundle, password);
    const opened = cliOpen(command, fileText, password);
    assert.equal(opened.status, 0, opened.stderr.toString());
    assert.equal(opened.stdout.toString().trimEnd(), bundle);

    const wrong = cliOpen(command, fileText, '틀린 비밀번호입니다');
    assert.equal(wrong.status, 1);
    assert.equal(wrong.stderr.toString().trim(), '비밀번호가 맞지 않아요');
  });
}
