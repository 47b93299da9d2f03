// `moasem-desktop --serve 0` as users start it, under a descriptor limit of
// 64: it keeps answering while far more connections than that are held open,
// refuses oversized heads and foreign Host names with an answer, and frames
// nowhere.
//   node --test tests/desktop/serve.test.mjs   (MOASEM_DESKTOP: the host to run)
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import http from 'node:http';
import net from 'node:net';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const host = process.env.MOASEM_DESKTOP ?? path.join(root, 'build/bin/moasem-desktop');

let server;
let port;
let exited = null;

before(async () => {
  server = spawn('prlimit', ['--nofile=64', host, '--serve', '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  server.on('exit', (code, signal) => { exited = { code, signal }; });
  port = await new Promise((resolve, reject) => {
    let text = '';
    server.stdout.on('data', (chunk) => {
      text += chunk;
      const found = /127\.0\.0\.1:(\d+)\//.exec(text);
      if (found) resolve(Number(found[1]));
    });
    server.on('exit', () => reject(new Error(`the server ended: ${text}`)));
  });
});

after(() => server?.kill('SIGKILL'));

// One request with the given path and headers; answers the status and headers.
const ask = (target, headers = {}) => new Promise((resolve, reject) => {
  const request = http.request({ host: '127.0.0.1', port, path: target, headers: { host: `127.0.0.1:${port}`, ...headers } },
    (response) => {
      response.resume();
      response.on('end', () => resolve(response));
    });
  request.on('error', reject);
  request.setTimeout(10000, () => request.destroy(new Error('no answer')));
  request.end();
});

test('answers while 200 idle connections are held past a descriptor limit of 64', async () => {
  const held = [];
  for (let i = 0; i < 200; i++) {
    const socket = net.connect(port, '127.0.0.1');
    socket.on('error', () => {});
    held.push(socket);
  }
  await Promise.all(held.map((s) => new Promise((resolve) => s.once('connect', resolve).once('close', resolve))));
  try {
    for (let i = 0; i < 3; i++) assert.equal((await ask('/')).statusCode, 200);
    assert.equal(exited, null, 'the server ended');
  } finally {
    for (const socket of held) socket.destroy();
  }
  assert.equal((await ask('/')).statusCode, 200);
});

test('refuses what it must with an answer, never a reset', async () => {
  const cases = [
    ['/' + 'a'.repeat(20000), {}, 414],
    ['/', { cookie: 'c'.repeat(30000) }, 431],
    ['/', { host: `rebound.example:${port}` }, 421],
    ['/', { host: `127.0.0.1:${port + 1}` }, 421],
    ['/', { host: `localhost:${port}` }, 200],
  ];
  for (const [target, headers, status] of cases) {
    assert.equal((await ask(target, headers)).statusCode, status, `${target.length} ${JSON.stringify(headers).slice(0, 60)}`);
  }
  const page = await ask('/');
  assert.match(page.headers['content-security-policy'], /; frame-ancestors 'none'$/);
  assert.equal(exited, null, 'the server ended');
});
