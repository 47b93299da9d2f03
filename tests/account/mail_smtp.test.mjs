// With SMTP configured the code goes out by mail only: a stand-in relay on
// loopback receives it, and neither the console nor the development mailbox
// has it.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { createServer } from 'node:net';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { startServers } from './harness.mjs';

let servers;
let relay;
const messages = [];

function startRelay() {
  return new Promise((resolve) => {
    const server = createServer((socket) => {
      let data = false;
      let buffer = '';
      socket.write('220 relay ready\r\n');
      socket.on('data', (chunk) => {
        buffer += chunk.toString('latin1');
        for (;;) {
          if (data) {
            const end = buffer.indexOf('\r\n.\r\n');
            if (end < 0) return;
            messages.push(buffer.slice(0, end));
            buffer = buffer.slice(end + 5);
            data = false;
            socket.write('250 queued\r\n');
            continue;
          }
          const eol = buffer.indexOf('\r\n');
          if (eol < 0) return;
          const line = buffer.slice(0, eol);
          buffer = buffer.slice(eol + 2);
          const verb = line.slice(0, 4).toUpperCase();
          if (verb === 'EHLO' || verb === 'HELO') socket.write('250 relay\r\n');
          else if (verb === 'DATA') { data = true; socket.write('354 go on\r\n'); }
          else if (verb === 'QUIT') { socket.end('221 bye\r\n'); return; }
          else socket.write('250 ok\r\n');
        }
      });
    });
    server.listen(0, '127.0.0.1', () => resolve(server));
  });
}

before(async () => {
  relay = await startRelay();
  servers = await startServers('smtp', {
    MOASEM_MAIL_SMTP_URL: `smtp://127.0.0.1:${relay.address().port}`,
    MOASEM_MAIL_SMTP_TLS: 'none',
    MOASEM_MAIL_FROM: 'no-reply@moasem.test',
  });
});
after(async () => {
  await servers?.stop();
  relay?.close();
});

test('the code travels by SMTP and nowhere else', async () => {
  const email = 'smtp.person@example.com';
  const sent = await servers.client().auth.signInWithOtp({ email });
  assert.equal(sent.error, null);
  assert.equal(messages.length, 1);
  const [head, body] = messages[0].split('\r\n\r\n');
  assert.match(head, /To: <smtp\.person@example\.com>/);
  const text = Buffer.from(body.replace(/\s+/g, ''), 'base64').toString('utf8');
  const code = text.match(/(\d{6})/)[1];
  const verified = await servers.client().auth.verifyOtp({ email, token: code, type: 'email' });
  assert.equal(verified.error, null);
  const mailbox = await (await fetch(`${servers.url}/auth/v1/dev/mailbox?email=${encodeURIComponent(email)}`)).json();
  assert.deepEqual(mailbox, []);
  const console = await readFile(path.join(servers.dataDir, 'dev-mail.log'), 'utf8').catch(() => '');
  assert.ok(!console.includes(code));
  assert.ok(!(await servers.logs()).includes(code));
});
