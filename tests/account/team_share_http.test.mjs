// Teams, share links, schedules, calendar feeds and push endpoints through the
// real client library, as each kind of caller: owner, manager, staff, an
// outsider and anonymous.
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { after, before, test } from 'node:test';
import { signInByCode, startServers } from './harness.mjs';

let servers;
before(async () => {
  servers = await startServers('teams');
});
after(async () => {
  await servers?.stop();
});

const hex = (text) => createHash('sha256').update(text).digest('hex');
const inDays = (days) => new Date(Date.now() + days * 86400000).toISOString();

async function teamOf(email) {
  const owner = await signInByCode(servers, email);
  const made = await owner.client.rpc('create_team', {
    p_format: 1, p_team_ciphertext: 'team-text', p_private_ciphertext: 'owner-text', p_team_key: 'tk-owner', p_private_key: 'pk-owner',
  }).single();
  assert.equal(made.error, null);
  return { ...owner, teamId: made.data.id };
}

async function join(team, email, role) {
  const member = await signInByCode(servers, email);
  const proof = hex(`code-${email}`);
  const invite = await team.client.from('team_invites').insert({
    team_id: team.teamId, email, role, team_key: 'tk-invite', private_key: role === 'manager' ? 'pk-invite' : null, proof,
    expires_at: inDays(7),
  }).select('id').single();
  assert.equal(invite.error, null);
  const mine = await member.client.rpc('my_team_invites');
  assert.equal(mine.data.length, 1);
  assert.equal(mine.data[0].owner_email, team.user.email);
  const wrong = await member.client.rpc('accept_team_invite', { p_id: invite.data.id, p_proof: hex('guess'), p_team_key: 'x', p_private_key: 'y' });
  assert.equal(wrong.status, 400);
  const joined = await member.client.rpc('accept_team_invite', {
    p_id: invite.data.id, p_proof: proof, p_team_key: `tk-${email}`, p_private_key: `pk-${email}`,
  });
  assert.equal(joined.error, null);
  assert.equal(joined.data, team.teamId);
  const reused = await member.client.rpc('accept_team_invite', { p_id: invite.data.id, p_proof: proof, p_team_key: 'x', p_private_key: 'y' });
  assert.ok(reused.error, 'an invite is used once');
  return member;
}

test('team roles: members save the team part, staff never reach the owner part or keys', async () => {
  const owner = await teamOf('team.owner@example.com');
  const manager = await join(owner, 'team.manager@example.com', 'manager');
  const staff = await join(owner, 'team.staff@example.com', 'staff');
  const outsider = await signInByCode(servers, 'team.outsider@example.com');

  const staffKeys = await staff.client.rpc('my_team_membership');
  assert.deepEqual(staffKeys.data, [{ team_id: owner.teamId, role: 'staff', team_key: 'tk-team.staff@example.com', private_key: null }],
    'a staff member never receives the owner key');
  const managerKeys = await manager.client.rpc('my_team_membership');
  assert.equal(managerKeys.data[0].private_key, 'pk-team.manager@example.com');

  const roster = await staff.client.from('team_members').select('user_id,role,email,joined_at').eq('team_id', owner.teamId)
    .order('joined_at', { ascending: true });
  assert.deepEqual(roster.data.map((m) => m.role), ['owner', 'manager', 'staff']);
  const keys = await staff.client.from('team_members').select('team_key').eq('team_id', owner.teamId);
  assert.equal(keys.status, 403, "another member's sealed keys are never readable");

  // Saving the team part: every member; the owner part: owner and managers.
  const team = await staff.client.from('teams').select('id,owner_id,rev,format,team_ciphertext,updated_at').eq('id', owner.teamId).single();
  assert.equal(team.data.rev, 1);
  const staffSave = await staff.client.from('teams').update({ team_ciphertext: 'by-staff', rev: 2 }).eq('id', owner.teamId).eq('rev', 1)
    .select('rev,updated_at').maybeSingle();
  assert.equal(staffSave.data.rev, 2);
  const staffPrivate = await staff.client.from('team_private').select('rev,ciphertext,updated_at').eq('team_id', owner.teamId);
  assert.deepEqual(staffPrivate.data, []);
  const staffPrivateSave = await staff.client.from('team_private').update({ ciphertext: 'wiped' }).eq('team_id', owner.teamId).select('rev');
  assert.deepEqual(staffPrivateSave.data, []);
  const managerPrivate = await manager.client.from('team_private').update({ ciphertext: 'by-manager', rev: 2 })
    .eq('team_id', owner.teamId).eq('rev', 1).select('rev,updated_at').single();
  assert.equal(managerPrivate.data.rev, 2);

  const writes = await owner.client.from('team_writes').select('email,at,rev').eq('team_id', owner.teamId)
    .gte('at', new Date(Date.now() - 60000).toISOString()).order('id', { ascending: false }).limit(200);
  assert.deepEqual(writes.data.map((w) => [w.email, w.rev]), [['team.staff@example.com', 2]]);

  // Outsiders see nothing of the team.
  for (const table of ['teams', 'team_private', 'team_members', 'team_writes']) {
    const seen = await outsider.client.from(table).select(table === 'teams' ? 'id' : 'team_id');
    assert.deepEqual(seen.data, [], table);
  }
  const outsiderSave = await outsider.client.from('teams').update({ team_ciphertext: 'x' }).eq('id', owner.teamId).select('id');
  assert.deepEqual(outsiderSave.data, []);

  // Only the owner invites, demotes, removes or deletes.
  const staffInvite = await staff.client.from('team_invites').insert({
    team_id: owner.teamId, email: 'x@example.com', role: 'staff', team_key: 'k', proof: hex('p'), expires_at: inDays(1),
  });
  assert.equal(staffInvite.error?.code, '42501');
  const longInvite = await owner.client.from('team_invites').insert({
    team_id: owner.teamId, email: 'x@example.com', role: 'staff', team_key: 'k', proof: hex('p'), expires_at: inDays(8),
  });
  assert.equal(longInvite.error?.code, '23514', 'an invite lasts at most 7 days');
  const staffWithOwnerKey = await owner.client.from('team_invites').insert({
    team_id: owner.teamId, email: 'x@example.com', role: 'staff', team_key: 'k', private_key: 'owner-key', proof: hex('p'), expires_at: inDays(1),
  });
  assert.equal(staffWithOwnerKey.error?.code, '23514', 'the owner key travels only in a manager invite');
  const invites = await owner.client.from('team_invites').select('proof').eq('team_id', owner.teamId);
  assert.equal(invites.status, 403, 'invite proofs are never readable');

  const managerDemotes = await manager.client.from('team_members').update({ role: 'staff', private_key: null })
    .eq('team_id', owner.teamId).eq('user_id', staff.user.id).select('user_id');
  assert.deepEqual(managerDemotes.data, []);
  const promote = await owner.client.from('team_members').update({ role: 'manager', private_key: 'k' })
    .eq('team_id', owner.teamId).eq('user_id', staff.user.id).select('user_id');
  assert.ok(promote.error || promote.data.length === 0, 'staff cannot be promoted in place');
  const staffRemoves = await staff.client.from('team_members').delete().eq('team_id', owner.teamId).eq('user_id', manager.user.id).select('user_id');
  assert.deepEqual(staffRemoves.data, []);
  const staffDeletesTeam = await staff.client.from('teams').delete().eq('id', owner.teamId).select('id');
  assert.deepEqual(staffDeletesTeam.data, []);

  const demoted = await owner.client.from('team_members').update({ role: 'staff', private_key: null })
    .eq('team_id', owner.teamId).eq('user_id', manager.user.id).select('user_id');
  assert.equal(demoted.data.length, 1);
  const afterDemotion = await manager.client.from('team_private').select('ciphertext').eq('team_id', owner.teamId);
  assert.deepEqual(afterDemotion.data, [], 'a demoted manager loses the owner part at once');

  const leave = await staff.client.from('team_members').delete().eq('team_id', owner.teamId).eq('user_id', staff.user.id).select('user_id');
  assert.equal(leave.data.length, 1);
  const gone = await staff.client.from('teams').select('id').eq('id', owner.teamId);
  assert.deepEqual(gone.data, [], 'a member who left sees the team no more');

  const hasMembers = await owner.client.rpc('delete_my_account');
  assert.match(hasMembers.error?.message ?? '', /TEAM_HAS_MEMBERS/);
  const twice = await owner.client.rpc('create_team', {
    p_format: 1, p_team_ciphertext: 't', p_private_ciphertext: 'p', p_team_key: 'k', p_private_key: 'k',
  });
  assert.equal(twice.error?.code, '23505');

  const deleted = await owner.client.from('teams').delete().eq('id', owner.teamId).select('id');
  assert.equal(deleted.data.length, 1);
  const membership = await manager.client.rpc('my_team_membership');
  assert.deepEqual(membership.data, []);
});

test('share links: the owner without ciphertext, anonymous callers only through the proof', async () => {
  const owner = await signInByCode(servers, 'share.owner@example.com');
  const other = await signInByCode(servers, 'share.other@example.com');
  const proof = hex('content-key|label');
  const made = await owner.client.from('shares').insert({
    kdf: { alg: 'PBKDF2-SHA256', iter: 300000 }, ciphertext: 'statement-v1', expires_at: inDays(30), proof,
  }).select('id').single();
  assert.equal(made.error, null);
  const id = made.data.id;
  const tooLong = await owner.client.from('shares').insert({ kdf: {}, ciphertext: 'x', expires_at: inDays(91), proof });
  assert.equal(tooLong.error?.code, '23514', 'a link lasts at most 90 days');

  const ownerSees = await owner.client.from('shares').select('ciphertext').eq('id', id);
  assert.equal(ownerSees.status, 403, 'the owner reads links without their content');
  const status = await owner.client.from('shares').select('id,proof,first_opened_at,last_opened_at,open_count,acked_at').in('id', [id]);
  assert.equal(status.data[0].open_count, 0);
  const otherSees = await other.client.from('shares').select('id,proof').in('id', [id]);
  assert.deepEqual(otherSees.data, []);
  const counterForged = await owner.client.from('shares').update({ open_count: 1000 }).eq('id', id).select('id');
  assert.equal(counterForged.error?.code, '42501', 'the counters move only through the functions');

  const anon = servers.client();
  const row = await anon.rpc('get_share', { p_id: id });
  assert.equal(row.data.length, 1);
  assert.deepEqual(Object.keys(row.data[0]).sort(), ['acked_at', 'ciphertext', 'expires_at', 'kdf', 'updated_at']);
  assert.equal(row.data[0].ciphertext, 'statement-v1');
  assert.equal((await anon.rpc('mark_share_opened', { p_id: id, p_proof: hex('wrong') })).data, false);
  assert.equal((await anon.rpc('mark_share_opened', { p_id: id, p_proof: proof })).data, true);
  const seen = new Date(row.data[0].updated_at).toISOString().replace('Z', '+00:00');
  assert.equal((await anon.rpc('ack_share', { p_id: id, p_proof: hex('wrong'), p_seen: seen })).data, null);
  const acked = await anon.rpc('ack_share', { p_id: id, p_proof: proof, p_seen: seen });
  assert.ok(acked.data, 'the exact updated_at after a Date round trip acknowledges');

  const replaced = await owner.client.from('shares').update({ ciphertext: 'statement-v2' }).eq('id', id).select('id');
  assert.equal(replaced.data.length, 1);
  const afterReplace = await owner.client.from('shares').select('acked_at,open_count').eq('id', id).single();
  assert.equal(afterReplace.data.acked_at, null, 'new content clears the acknowledgement');
  assert.equal(afterReplace.data.open_count, 1);
  assert.equal((await anon.rpc('ack_share', { p_id: id, p_proof: proof, p_seen: seen })).data, null,
    'content replaced since it was seen cannot be acknowledged');

  // Anonymous callers reach nothing else.
  for (const table of ['shares', 'vaults', 'teams', 'schedules']) {
    const tried = await anon.from(table).select('*');
    assert.equal(tried.status, 401, table);
  }
  for (const fn of ['my_team_membership', 'my_team_invites', 'delete_my_account', 'claim_due_schedules']) {
    const tried = await anon.rpc(fn, fn === 'claim_due_schedules' ? { p_limit: 1 } : {});
    assert.ok(tried.status === 401 || tried.status === 404, `${fn}: ${tried.status}`);
  }

  await servers.sql(`update public.shares set expires_at = now() - interval '1 second', created_at = now() - interval '2 days' where id = '${id}'`);
  assert.deepEqual((await anon.rpc('get_share', { p_id: id })).data, [], 'an expired link is hidden');
  const cut = await owner.client.from('shares').delete().eq('id', id);
  assert.equal(cut.error, null);
});

test('schedules, calendar feeds and push endpoints are the user\'s own, with their caps', async () => {
  const user = await signInByCode(servers, 'sched.a@example.com');
  const other = await signInByCode(servers, 'sched.b@example.com');
  const rule = (i) => ({ kind: 'custom', label: ` 알림 ${i} `, cadence: 'daily', at_time: '10:00', on_date: null, weekday: null, monthday: null,
    next_run: new Date(Date.now() + 3600000 + i).toISOString() });
  const first = await user.client.from('schedules').insert(rule(0))
    .select('id,kind,label,cadence,at_time,on_date,weekday,monthday,next_run,created_at').single();
  assert.equal(first.error, null);
  assert.equal(first.data.label, '알림 0');
  const past = await user.client.from('schedules').insert({ ...rule(1), next_run: new Date(Date.now() - 1000).toISOString() });
  assert.match(past.error?.message ?? '', /NEXT_RUN_PAST/);
  await Promise.all(Array.from({ length: 60 }, (_, i) => user.client.from('schedules').insert(rule(i + 1))));
  const count = await user.client.from('schedules').select('id').order('created_at', { ascending: true });
  assert.equal(count.data.length, 50, 'parallel inserts never pass the cap');
  const over = await user.client.from('schedules').insert(rule(99));
  assert.match(over.error?.message ?? '', /SCHEDULE_LIMIT/);
  assert.deepEqual((await other.client.from('schedules').select('id')).data, []);
  const othersDelete = await other.client.from('schedules').delete().eq('id', first.data.id).select('id');
  assert.deepEqual(othersDelete.data, []);

  const feed = await user.client.from('calendar_feeds').insert({}).select('token').single();
  assert.match(feed.data.token, /^[0-9a-f]{64}$/);
  const again = await user.client.from('calendar_feeds').select('token').maybeSingle();
  assert.equal(again.data.token, feed.data.token);
  await user.client.from('calendar_feeds').delete().neq('token', '').throwOnError();
  const rotated = await user.client.from('calendar_feeds').insert({}).select('token').single();
  assert.notEqual(rotated.data.token, feed.data.token);
  assert.deepEqual((await other.client.from('calendar_feeds').select('token')).data, []);
  const feedRows = await user.client.rpc('calendar_feed', { p_token: rotated.data.token });
  assert.ok(feedRows.error, 'reading a feed is for the service only');

  const sub = (i) => ({ endpoint: `https://fcm.googleapis.com/fcm/send/device-${i}`, p256dh: 'BPkey', auth: 'authsecret' });
  for (let i = 0; i < 10; i++) {
    const put = await user.client.from('push_subscriptions').upsert(sub(i), { onConflict: 'user_id,endpoint' });
    assert.equal(put.error, null);
  }
  const known = await user.client.from('push_subscriptions').upsert({ ...sub(3), auth: 'rotated' }, { onConflict: 'user_id,endpoint' });
  assert.equal(known.error, null, 're-registering a known endpoint does not count');
  const eleventh = await user.client.from('push_subscriptions').upsert(sub(10), { onConflict: 'user_id,endpoint' });
  assert.match(eleventh.error?.message ?? '', /PUSH_LIMIT/);
  const foreign = await other.client.from('push_subscriptions').upsert({ ...sub(0), endpoint: 'https://evil.example.com/hook' },
    { onConflict: 'user_id,endpoint' });
  assert.equal(foreign.error?.code, '23514', 'only the browsers\' push services');
  await user.client.from('push_subscriptions').delete().eq('endpoint', sub(0).endpoint).throwOnError();
  assert.equal((await user.client.from('push_subscriptions').select('endpoint')).data.length, 9);
});

test('deleting an account removes everything of the user', async () => {
  const user = await signInByCode(servers, 'delete.me@example.com');
  await user.client.rpc('create_team', { p_format: 1, p_team_ciphertext: 't', p_private_ciphertext: 'p', p_team_key: 'k', p_private_key: 'k' }).throwOnError();
  await user.client.from('shares').insert({ kdf: {}, ciphertext: 'x', expires_at: inDays(7), proof: hex('x') }).throwOnError();
  const done = await user.client.rpc('delete_my_account');
  assert.equal(done.data, true);
  const left = await servers.sql(`select (select count(*) from auth.users where email = 'delete.me@example.com'),
    (select count(*) from public.teams), (select count(*) from public.shares where ciphertext = 'x')`);
  assert.equal(left.split('\t')[0], '0');
  assert.equal(left.split('\t')[2], '0');
});
