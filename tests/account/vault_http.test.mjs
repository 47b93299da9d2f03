// The vault through the real client library: create, read, conditional save,
// stale save, and another user who can neither read nor change it.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { signInByCode, startServers, vaultRow } from './harness.mjs';

let servers;
before(async () => {
  servers = await startServers('vault');
});
after(async () => {
  await servers?.stop();
});

test('a vault is created, saved on its revision and refused on a stale one', async () => {
  const { client, user } = await signInByCode(servers, 'vault.owner@example.com');
  const empty = await client.from('vaults').select('rev,format,kdf,key_by_pass,key_by_recovery,ciphertext,updated_at')
    .eq('user_id', user.id).maybeSingle();
  assert.equal(empty.error, null);
  assert.equal(empty.data, null);

  const created = await client.from('vaults').insert({ ...vaultRow(user.id), rev: 41 }).select('rev,updated_at').single();
  assert.equal(created.error, null);
  assert.equal(created.data.rev, 1, 'the server assigns rev 1 whatever the client sent');
  // Milliseconds at most (the database writes no trailing zeros), in UTC.
  assert.match(created.data.updated_at, /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d(\.\d{1,3})?\+00:00$/);

  const again = await client.from('vaults').insert(vaultRow(user.id)).select('rev,updated_at').single();
  assert.equal(again.error?.code, '23505');
  assert.equal(again.status, 409);

  const saved = await client.from('vaults').update({ ciphertext: 'second', rev: 2 })
    .eq('user_id', user.id).eq('rev', 1).select('rev,updated_at').maybeSingle();
  assert.equal(saved.error, null);
  assert.equal(saved.data.rev, 2);

  const stale = await client.from('vaults').update({ ciphertext: 'lost?', rev: 2 })
    .eq('user_id', user.id).eq('rev', 1).select('rev,updated_at');
  assert.equal(stale.error, null);
  assert.deepEqual(stale.data, [], 'a stale save matches nothing');

  const read = await client.from('vaults').select('rev,ciphertext').eq('user_id', user.id).single();
  assert.deepEqual(read.data, { rev: 2, ciphertext: 'second' });

  const jumped = await client.from('vaults').update({ ciphertext: 'third', rev: 99 })
    .eq('user_id', user.id).eq('rev', 2).select('rev').single();
  assert.equal(jumped.data.rev, 3, 'rev is old + 1 whatever the client sent');
});

test('another user neither reads, changes, deletes nor overwrites a vault', async () => {
  const owner = await signInByCode(servers, 'vault.a@example.com');
  const other = await signInByCode(servers, 'vault.b@example.com');
  await owner.client.from('vaults').insert(vaultRow(owner.user.id, 'mine')).throwOnError();

  const read = await other.client.from('vaults').select('*').eq('user_id', owner.user.id);
  assert.deepEqual(read.data, []);
  const patched = await other.client.from('vaults').update({ ciphertext: 'theirs' }).eq('user_id', owner.user.id).select('rev');
  assert.deepEqual(patched.data, []);
  const removed = await other.client.from('vaults').delete().eq('user_id', owner.user.id).select('user_id');
  assert.deepEqual(removed.data, []);
  const planted = await other.client.from('vaults').insert(vaultRow(owner.user.id, 'planted'));
  assert.equal(planted.error?.code, '42501');
  assert.equal(planted.status, 403);
  const upserted = await other.client.from('vaults').upsert(vaultRow(owner.user.id, 'planted'), { onConflict: 'user_id' });
  assert.ok(upserted.error, 'an upsert onto another user\'s row is refused');

  const anon = servers.client();
  const anonRead = await anon.from('vaults').select('*');
  assert.equal(anonRead.status, 401);
  assert.equal(anonRead.error?.code, '42501');

  const still = await owner.client.from('vaults').select('rev,ciphertext').eq('user_id', owner.user.id).single();
  assert.deepEqual(still.data, { rev: 1, ciphertext: 'mine' });

  const deleted = await owner.client.from('vaults').delete().eq('user_id', owner.user.id).select('user_id');
  assert.equal(deleted.data.length, 1);
});

test('two devices saving on the same revision: exactly one wins', async () => {
  const { client, user } = await signInByCode(servers, 'vault.race@example.com');
  await client.from('vaults').insert(vaultRow(user.id)).throwOnError();
  const attempts = await Promise.all(Array.from({ length: 8 }, (_, i) =>
    client.from('vaults').update({ ciphertext: `device-${i}` }).eq('user_id', user.id).eq('rev', 1).select('rev')));
  const winners = attempts.filter((a) => a.data?.length === 1);
  assert.equal(winners.length, 1);
  assert.ok(attempts.every((a) => a.error === null));
});
