// The schema's access rules checked directly in PostgreSQL as each role
// (account/server/schema/tests/access_rules.sql), including the check that
// fails when any table of public lacks row-level security.
import assert from 'node:assert/strict';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { repoRoot, startServers } from './harness.mjs';

let servers;
before(async () => {
  servers = await startServers('schema');
});
after(async () => {
  await servers?.stop();
});

const script = path.join(repoRoot, 'account/server/schema/tests/access_rules.sql');

test('the access rules hold for every role', async () => {
  assert.match(await servers.sqlFile(script), /access rules hold/);
});

test('the check fails when a table of public lacks row-level security', async () => {
  await servers.sql('create table public.unguarded (id int)');
  try {
    await assert.rejects(servers.sqlFile(script), /without row-level security: unguarded/);
  } finally {
    await servers.sql('drop table public.unguarded');
  }
});

test('the check fails when anonymous callers may execute another function', async () => {
  await servers.sql('create function public.leaky() returns int language sql as $$ select 1 $$');
  try {
    await assert.rejects(servers.sqlFile(script), /anon may execute: leaky/);
  } finally {
    await servers.sql('drop function public.leaky()');
  }
});
