-- The access rules checked directly in PostgreSQL, as each role: anonymous,
-- two users and an outsider, and the service. Run by the superuser on a
-- database with the schema loaded; any failed check stops the script.
\set ON_ERROR_STOP 1

-- Every table of public has row-level security.
do $$
declare missing text;
begin
  select string_agg(c.relname, ', ') into missing
  from pg_class c join pg_namespace n on n.oid = c.relnamespace
  where n.nspname = 'public' and c.relkind in ('r', 'p') and not c.relrowsecurity;
  assert missing is null, 'tables of public without row-level security: ' || missing;
end $$;

-- The anonymous role may execute nothing in public but the three share functions.
do $$
declare extra text;
begin
  select string_agg(p.proname, ', ') into extra
  from pg_proc p join pg_namespace n on n.oid = p.pronamespace
  where n.nspname = 'public' and has_function_privilege('anon', p.oid, 'execute')
    and p.proname not in ('get_share', 'mark_share_opened', 'ack_share');
  assert extra is null, 'anon may execute: ' || extra;
  assert not has_schema_privilege('anon', 'private', 'usage'), 'anon uses the helper schema';
  assert not exists (select 1 from information_schema.role_table_grants g
                     where g.grantee = 'anon' and g.table_schema = 'public'), 'anon holds a table grant';
  -- Service-only functions stay with the service.
  assert not has_function_privilege('authenticated', 'public.claim_due_schedules(integer)', 'execute');
  assert not has_function_privilege('authenticated', 'public.calendar_feed(text)', 'execute');
end $$;

-- The login role of the REST layer holds nothing itself: every statement
-- runs after it switched to the caller's role.
do $$
declare held text;
begin
  select string_agg(c.relname, ', ') into held
  from pg_class c join pg_namespace n on n.oid = c.relnamespace
  where n.nspname = 'public' and c.relkind in ('r', 'p')
    and (has_table_privilege('authenticator', c.oid, 'select') or has_table_privilege('authenticator', c.oid, 'insert')
         or has_table_privilege('authenticator', c.oid, 'update') or has_table_privilege('authenticator', c.oid, 'delete'));
  assert held is null, 'the login role reaches tables itself: ' || held;
  assert not (select rolbypassrls or rolsuper from pg_roles where rolname = 'authenticator'), 'the login role bypasses row rules';
  assert not (select rolbypassrls from pg_roles where rolname = 'authenticated'), 'authenticated bypasses row rules';
end $$;

-- Definer functions have an empty search_path.
do $$
declare loose text;
begin
  select string_agg(n.nspname || '.' || p.proname, ', ') into loose
  from pg_proc p join pg_namespace n on n.oid = p.pronamespace
  where n.nspname in ('public', 'private') and p.prosecdef
    and not coalesce('search_path=""' = any (p.proconfig), false);
  assert loose is null, 'definer functions without an empty search_path: ' || loose;
end $$;

-- Fixtures, as the superuser.
insert into auth.users (id, email, email_confirmed_at) values
  ('11111111-1111-4111-8111-111111111111', 'one@example.com', now()),
  ('22222222-2222-4222-8222-222222222222', 'two@example.com', now()),
  ('33333333-3333-4333-8333-333333333333', 'three@example.com', now());
insert into public.vaults (user_id, kdf, key_by_pass, key_by_recovery, ciphertext) values
  ('11111111-1111-4111-8111-111111111111', '{}', 'p1', 'r1', 'vault-one'),
  ('22222222-2222-4222-8222-222222222222', '{}', 'p2', 'r2', 'vault-two');
insert into public.teams (id, owner_id, team_ciphertext) values
  ('aaaaaaaa-aaaa-4aaa-8aaa-aaaaaaaaaaaa', '11111111-1111-4111-8111-111111111111', 'team-text');
insert into public.team_private (team_id, ciphertext) values ('aaaaaaaa-aaaa-4aaa-8aaa-aaaaaaaaaaaa', 'owner-text');
insert into public.team_members (team_id, user_id, role, email, team_key, private_key) values
  ('aaaaaaaa-aaaa-4aaa-8aaa-aaaaaaaaaaaa', '11111111-1111-4111-8111-111111111111', 'owner', 'one@example.com', 'tk1', 'pk1'),
  ('aaaaaaaa-aaaa-4aaa-8aaa-aaaaaaaaaaaa', '22222222-2222-4222-8222-222222222222', 'staff', 'two@example.com', 'tk2', null);
insert into public.shares (id, owner_id, kdf, ciphertext, expires_at, proof) values
  ('bbbbbbbb-bbbb-4bbb-8bbb-bbbbbbbbbbbb', '11111111-1111-4111-8111-111111111111', '{}', 'statement',
   now() + interval '7 days', repeat('ab', 32));

-- As user two (staff): own vault only; the team part but not the owner part;
-- no sealed keys of others; no changes to roles, shares or other vaults.
begin;
select set_config('role', 'authenticated', true),
       set_config('request.jwt.claims', '{"sub":"22222222-2222-4222-8222-222222222222","role":"authenticated"}', true);
do $$
begin
  assert (select count(*) from public.vaults) = 1, 'staff sees one vault';
  assert (select user_id from public.vaults) = '22222222-2222-4222-8222-222222222222';
  update public.vaults set ciphertext = 'x' where user_id = '11111111-1111-4111-8111-111111111111';
  assert not found, 'another user''s vault changed';
  delete from public.vaults where user_id = '11111111-1111-4111-8111-111111111111';
  assert not found, 'another user''s vault deleted';
  begin
    insert into public.vaults (user_id, kdf, key_by_pass, key_by_recovery, ciphertext)
      values ('33333333-3333-4333-8333-333333333333', '{}', 'p', 'r', 'c');
    assert false, 'a vault planted for another user';
  exception when insufficient_privilege then null;
  end;
  assert (select count(*) from public.teams) = 1, 'staff sees the team';
  assert (select count(*) from public.team_private) = 0, 'staff sees the owner part';
  update public.team_private set ciphertext = 'wiped';
  assert not found, 'staff changed the owner part';
  begin
    perform team_key from public.team_members;
    assert false, 'sealed keys readable';
  exception when insufficient_privilege then null;
  end;
  update public.team_members set role = 'manager' where user_id = '22222222-2222-4222-8222-222222222222';
  assert not found, 'staff promoted itself';
  delete from public.team_members where user_id = '11111111-1111-4111-8111-111111111111';
  assert not found, 'staff removed the owner';
  delete from public.teams;
  assert not found, 'staff deleted the team';
  assert (select count(*) from public.shares) = 0, 'staff sees another user''s share';
  assert (select count(*) from public.team_invites) = 0, 'staff sees invites';
  begin
    insert into public.team_invites (team_id, email, role, team_key, proof, expires_at)
      values ('aaaaaaaa-aaaa-4aaa-8aaa-aaaaaaaaaaaa', 'x@example.com', 'staff', 'k', repeat('cd', 32), now() + interval '1 day');
    assert false, 'staff invited';
  exception when insufficient_privilege then null;
  end;
  begin
    perform public.claim_due_schedules(10);
    assert false, 'a user claimed schedules';
  exception when insufficient_privilege then null;
  end;
  -- rev is the server's: the update below sends 100 and gets old + 1.
  update public.vaults set rev = 100, ciphertext = 'v2' where user_id = '22222222-2222-4222-8222-222222222222';
  assert (select rev from public.vaults) = 2, 'rev taken from the client';
  -- The team part saved by staff is recorded.
  update public.teams set team_ciphertext = 'by staff';
  assert (select count(*) from public.team_writes where email = 'two@example.com') = 1, 'team write not recorded';
end $$;
rollback;

-- As user three (outside the team): nothing of the team, the vaults or the share.
begin;
select set_config('role', 'authenticated', true),
       set_config('request.jwt.claims', '{"sub":"33333333-3333-4333-8333-333333333333","role":"authenticated"}', true);
do $$
begin
  assert (select count(*) from public.vaults) = 0;
  assert (select count(*) from public.teams) = 0;
  assert (select count(*) from public.team_members) = 0;
  assert (select count(*) from public.team_writes) = 0;
  update public.teams set team_ciphertext = 'x';
  assert not found, 'an outsider saved the team';
  update public.shares set ciphertext = 'x';
  assert not found, 'an outsider replaced a share';
  assert (select count(*) from public.my_team_membership()) = 0;
end $$;
rollback;

-- As user one (owner): owner part and invites; the share without ciphertext.
begin;
select set_config('role', 'authenticated', true),
       set_config('request.jwt.claims', '{"sub":"11111111-1111-4111-8111-111111111111","role":"authenticated"}', true);
do $$
begin
  assert (select count(*) from public.team_private) = 1;
  assert (select count(*) from public.shares) = 1;
  begin
    perform ciphertext from public.shares;
    assert false, 'share ciphertext readable by its owner';
  exception when insufficient_privilege then null;
  end;
  begin
    update public.shares set open_count = 99;
    assert false, 'share counters written directly';
  exception when insufficient_privilege then null;
  end;
  update public.team_members set role = 'staff', private_key = null where role = 'owner';
  assert not found, 'the owner demoted itself';
  begin
    perform public.delete_my_account();
    assert false, 'an owner with members deleted the account';
  exception when raise_exception then
    assert sqlerrm = 'TEAM_HAS_MEMBERS';
  end;
end $$;
rollback;

-- Anonymous: only the share functions, and they need the proof.
begin;
select set_config('role', 'anon', true), set_config('request.jwt.claims', '{"role":"anon"}', true);
do $$
begin
  begin
    perform 1 from public.vaults;
    assert false, 'anon read vaults';
  exception when insufficient_privilege then null;
  end;
  begin
    perform 1 from public.shares;
    assert false, 'anon read shares';
  exception when insufficient_privilege then null;
  end;
  begin
    perform public.my_team_membership();
    assert false, 'anon called a member function';
  exception when insufficient_privilege then null;
  end;
  assert (select count(*) from public.get_share('bbbbbbbb-bbbb-4bbb-8bbb-bbbbbbbbbbbb')) = 1;
  assert not public.mark_share_opened('bbbbbbbb-bbbb-4bbb-8bbb-bbbbbbbbbbbb', repeat('00', 32)), 'opened without the proof';
  assert public.mark_share_opened('bbbbbbbb-bbbb-4bbb-8bbb-bbbbbbbbbbbb', repeat('ab', 32));
  assert public.ack_share('bbbbbbbb-bbbb-4bbb-8bbb-bbbbbbbbbbbb', repeat('ab', 32), now() - interval '1 day') is null,
    'acknowledged content it did not see';
end $$;
rollback;

-- The service: every row, and the service-only functions.
begin;
select set_config('role', 'service_role', true), set_config('request.jwt.claims', '{"role":"service_role"}', true);
do $$
begin
  assert (select count(*) from public.vaults) = 2, 'the service sees every vault';
  assert (select count(*) from public.claim_due_schedules(10)) = 0;
end $$;
rollback;

-- Clean up the fixtures.
delete from auth.users where id in ('11111111-1111-4111-8111-111111111111', '22222222-2222-4222-8222-222222222222',
  '33333333-3333-4333-8333-333333333333');
select 'access rules hold';
