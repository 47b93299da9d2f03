// Shared set-up of the account-server tests: a private PostgreSQL cluster and
// the servers started by scripts/servers.sh in a folder of the test's own, on
// free loopback ports, and the real client library pointed at them.

import { execFile as execFileCb } from 'node:child_process';
import { readFile, rm } from 'node:fs/promises';
import { createServer } from 'node:net';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import { createClient } from '@supabase/supabase-js';

const execFile = promisify(execFileCb);
export const repoRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');

async function freePort() {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

/** Starts a fresh cluster and the servers; `extra` adds MOASEM_* settings. */
export async function startServers(name, extra = {}) {
  const dataDir = path.join(repoRoot, 'build/account-test', name);
  const env = {
    ...process.env,
    MOASEM_DATA_DIR: dataDir,
    MOASEM_ACCOUNT_PORT: String(await freePort()),
    MOASEM_APP_PORT: String(await freePort()),
    ...extra,
  };
  const script = path.join(repoRoot, 'scripts/servers.sh');
  await execFile('bash', [script, 'stop'], { env }).catch(() => {});
  await rm(dataDir, { recursive: true, force: true });
  await execFile('bash', [script, 'start'], { env, cwd: repoRoot });
  const settings = JSON.parse(await readFile(path.join(dataDir, 'settings.json'), 'utf8'));
  const url = `http://127.0.0.1:${env.MOASEM_ACCOUNT_PORT}`;
  const appUrl = `http://127.0.0.1:${env.MOASEM_APP_PORT}`;
  const runDir = path.join(dataDir, 'run');

  const servers = {
    url,
    appUrl,
    dataDir,
    anonKey: settings.anon_key,
    serviceKey: settings.service_key,
    jwtSecret: settings.jwt_secret,
    /** A client as the front end makes it: publishable key, no persisted session. */
    client(options = {}) {
      return createClient(url, settings.anon_key, {
        auth: { persistSession: false, autoRefreshToken: false, detectSessionInUrl: false, ...options.auth },
        global: { fetch: (...args) => fetch(...args) },
        // Realtime is not used; Node 20 has no WebSocket for it to construct.
        realtime: { transport: class NoRealtime { constructor() { throw new Error('realtime is not used'); } } },
      });
    },
    /** Runs SQL as the cluster's superuser and answers the rows as text. */
    async sql(text) {
      const { stdout } = await execFile('psql', ['-X', '-q', '-tA', '-F', '\t', '-v', 'ON_ERROR_STOP=1', '-h', runDir,
        '-U', 'postgres', '-d', 'moasem', '-c', text]);
      return stdout.trim();
    },
    /** Runs a SQL script file as the superuser (used by the schema tests). */
    async sqlFile(file) {
      const { stdout } = await execFile('psql', ['-X', '-q', '-tA', '-v', 'ON_ERROR_STOP=1', '-h', runDir, '-U', 'postgres',
        '-d', 'moasem', '-f', file]);
      return stdout.trim();
    },
    async logs() {
      const parts = [];
      for (const file of ['logs/account.log', 'logs/app.log']) {
        parts.push(await readFile(path.join(dataDir, file), 'utf8').catch(() => ''));
      }
      return parts.join('\n');
    },
    async stop() {
      await execFile('bash', [script, 'stop'], { env }).catch(() => {});
    },
  };
  return servers;
}

/** The latest code the development mailbox holds for an address. */
export async function mailboxCode(servers, email) {
  const res = await fetch(`${servers.url}/auth/v1/dev/mailbox?email=${encodeURIComponent(email)}`);
  const list = await res.json();
  return list[0]?.code;
}

/** Signs a new or known address in through the e-mail code, as the sign-in form does. */
export async function signInByCode(servers, email) {
  const client = servers.client();
  const sent = await client.auth.signInWithOtp({ email, options: { shouldCreateUser: true } });
  if (sent.error) throw sent.error;
  const code = await mailboxCode(servers, email);
  const verified = await client.auth.verifyOtp({ email, token: code, type: 'email' });
  if (verified.error) throw verified.error;
  return { client, session: verified.data.session, user: verified.data.user };
}

/** Raw REST call with explicit headers (for what the library never sends). */
export async function rest(servers, method, pathAndQuery, { token, apikey, body, headers = {} } = {}) {
  const res = await fetch(`${servers.url}/rest/v1/${pathAndQuery}`, {
    method,
    headers: {
      apikey: apikey ?? servers.anonKey,
      ...(token ? { Authorization: `Bearer ${token}` } : {}),
      'Content-Type': 'application/json',
      ...headers,
    },
    body: body === undefined ? undefined : typeof body === 'string' ? body : JSON.stringify(body),
  });
  const text = await res.text();
  let json = null;
  try {
    json = text ? JSON.parse(text) : null;
  } catch {
    json = text;
  }
  return { status: res.status, json, headers: res.headers };
}

export const vaultRow = (userId, ciphertext = 'sealed-bundle') => ({
  user_id: userId,
  rev: 1,
  format: 1,
  kdf: { alg: 'PBKDF2-SHA256', iter: 600000, salt: 'AAAAAAAAAAAAAAAAAAAAAA==' },
  key_by_pass: 'sealed-key-pass',
  key_by_recovery: 'sealed-key-recovery',
  ciphertext,
});
