-- The account data: every table of public with row-level security and
-- column grants, the triggers that assign revisions and times, and the
-- functions the clients call. Runs unchanged on a hosted project of this
-- server kind (which already has the roles and auth.users).

create schema if not exists private;
revoke all on schema private from public;
grant usage on schema private to authenticated, service_role;

-- Times keep milliseconds so that a JavaScript Date round trip gives the
-- same value back.
create or replace function private.now_ms() returns timestamptz
  language sql stable set search_path = ''
  as $$ select date_trunc('milliseconds', now()) $$;

-- ───────────────────────── tables ─────────────────────────

create table public.vaults (
  user_id uuid primary key default auth.uid() references auth.users (id) on delete cascade,
  rev integer not null default 1,
  format integer not null default 1 check (format in (1, 2)),
  kdf jsonb not null check (jsonb_typeof(kdf) = 'object' and octet_length(kdf::text) <= 512),
  key_by_pass text not null check (octet_length(key_by_pass) <= 512),
  key_by_recovery text not null check (octet_length(key_by_recovery) <= 512),
  ciphertext text not null check (octet_length(ciphertext) <= 8388608),
  created_at timestamptz not null default private.now_ms(),
  updated_at timestamptz not null default private.now_ms()
);

create table public.teams (
  id uuid primary key default gen_random_uuid(),
  owner_id uuid not null references auth.users (id) on delete cascade,
  rev integer not null default 1,
  format integer not null default 1 check (format = 1),
  team_ciphertext text not null check (octet_length(team_ciphertext) <= 8388608),
  created_at timestamptz not null default private.now_ms(),
  updated_at timestamptz not null default private.now_ms()
);
create unique index teams_one_per_owner on public.teams (owner_id);

create table public.team_private (
  team_id uuid primary key references public.teams (id) on delete cascade,
  rev integer not null default 1,
  ciphertext text not null check (octet_length(ciphertext) <= 4194304),
  updated_at timestamptz not null default private.now_ms()
);

create table public.team_members (
  team_id uuid not null references public.teams (id) on delete cascade,
  user_id uuid not null references auth.users (id) on delete cascade,
  role text not null check (role in ('owner', 'manager', 'staff')),
  email text,
  joined_at timestamptz not null default private.now_ms(),
  team_key text not null check (octet_length(team_key) <= 512),
  private_key text check (octet_length(private_key) <= 512),
  primary key (team_id, user_id),
  check ((role = 'staff') = (private_key is null))
);
-- One team per user.
create unique index team_members_one_team on public.team_members (user_id);

create table public.team_invites (
  id uuid primary key default gen_random_uuid(),
  team_id uuid not null references public.teams (id) on delete cascade,
  email text not null check (email = lower(btrim(email)) and email like '%@%' and octet_length(email) <= 320),
  role text not null check (role in ('manager', 'staff')),
  team_key text not null check (octet_length(team_key) <= 512),
  private_key text check (octet_length(private_key) <= 512),
  proof text not null check (proof ~ '^[0-9a-f]{64}$'),
  created_at timestamptz not null default private.now_ms(),
  expires_at timestamptz not null,
  check (expires_at > created_at and expires_at <= created_at + interval '7 days'),
  -- The owner key travels only inside a manager invite.
  check ((role = 'staff') = (private_key is null))
);
create index team_invites_team on public.team_invites (team_id);
create index team_invites_email on public.team_invites (email);

create table public.team_writes (
  id bigint generated always as identity primary key,
  team_id uuid not null references public.teams (id) on delete cascade,
  user_id uuid references auth.users (id) on delete set null,
  email text,
  at timestamptz not null default private.now_ms(),
  rev integer not null
);
create index team_writes_team_at on public.team_writes (team_id, at);

create table public.shares (
  id uuid primary key default gen_random_uuid(),
  owner_id uuid not null default auth.uid() references auth.users (id) on delete cascade,
  kdf jsonb not null check (jsonb_typeof(kdf) = 'object' and octet_length(kdf::text) <= 512),
  ciphertext text not null check (octet_length(ciphertext) <= 4194304),
  expires_at timestamptz not null,
  proof text check (proof ~ '^[0-9a-f]{64}$'),
  created_at timestamptz not null default private.now_ms(),
  updated_at timestamptz not null default private.now_ms(),
  first_opened_at timestamptz,
  last_opened_at timestamptz,
  open_count integer not null default 0,
  acked_at timestamptz,
  check (expires_at > created_at and expires_at <= created_at + interval '90 days')
);
create index shares_owner on public.shares (owner_id);

create table public.schedules (
  id uuid primary key default gen_random_uuid(),
  user_id uuid not null default auth.uid() references auth.users (id) on delete cascade,
  kind text not null check (kind in ('check', 'payday', 'confirm', 'custom')),
  label text not null default '' check (char_length(label) <= 30),
  cadence text not null check (cadence in ('once', 'daily', 'weekly', 'monthly')),
  at_time text not null check (at_time ~ '^([01][0-9]|2[0-3]):[0-5][0-9](:[0-5][0-9])?$'),
  on_date date,
  weekday integer check (weekday between 0 and 6),
  monthday integer check (monthday between 1 and 31),
  next_run timestamptz,
  created_at timestamptz not null default private.now_ms(),
  check (cadence <> 'once' or on_date is not null),
  check (cadence <> 'weekly' or weekday is not null),
  check (cadence <> 'monthly' or monthday is not null)
);
create index schedules_user on public.schedules (user_id, created_at);
create index schedules_due on public.schedules (next_run) where next_run is not null;

create table public.calendar_feeds (
  user_id uuid primary key default auth.uid() references auth.users (id) on delete cascade,
  token text not null unique default replace(gen_random_uuid()::text || gen_random_uuid()::text, '-', ''),
  created_at timestamptz not null default private.now_ms()
);

create table public.push_subscriptions (
  user_id uuid not null default auth.uid() references auth.users (id) on delete cascade,
  -- The server posts to these addresses: only the browsers' push services.
  endpoint text not null check (octet_length(endpoint) <= 1024 and endpoint ~ '^https://(fcm\.googleapis\.com|web\.push\.apple\.com|updates\.push\.services\.mozilla\.com|[a-z0-9-]+\.notify\.windows\.com)/[!-~]+$'),
  p256dh text not null check (octet_length(p256dh) <= 256),
  auth text not null check (octet_length(auth) <= 256),
  created_at timestamptz not null default private.now_ms(),
  primary key (user_id, endpoint)
);

-- ───────────────────────── helpers ─────────────────────────

-- The caller's role in a team, or null. Runs with the owner's rights so that
-- the row rules of team_members can ask it without recursion.
create or replace function private.team_role(p_team uuid) returns text
  language sql stable security definer set search_path = ''
  as $$ select m.role from public.team_members m where m.team_id = p_team and m.user_id = auth.uid() $$;

create or replace function private.my_confirmed_email() returns text
  language sql stable security definer set search_path = ''
  as $$ select lower(u.email) from auth.users u where u.id = auth.uid() and u.email_confirmed_at is not null $$;

revoke all on all functions in schema private from public;
grant execute on function private.now_ms(), private.team_role(uuid) to authenticated, service_role;

-- ───────────────────────── triggers ─────────────────────────

-- rev: 1 on insert, old + 1 on every update, whatever the client sent.
create or replace function private.assign_rev() returns trigger
  language plpgsql set search_path = ''
  as $$
begin
  if tg_op = 'INSERT' then
    new.rev := 1;
  else
    new.rev := old.rev + 1;
  end if;
  new.updated_at := private.now_ms();
  return new;
end
$$;

create trigger vaults_rev before insert or update on public.vaults
  for each row execute function private.assign_rev();
create trigger teams_rev before insert or update on public.teams
  for each row execute function private.assign_rev();
create trigger team_private_rev before insert or update on public.team_private
  for each row execute function private.assign_rev();

create or replace function private.record_team_write() returns trigger
  language plpgsql security definer set search_path = ''
  as $$
begin
  insert into public.team_writes (team_id, user_id, email, at, rev)
  values (new.id, auth.uid(),
          (select u.email from auth.users u where u.id = auth.uid()),
          new.updated_at, new.rev);
  return null;
end
$$;
create trigger teams_write_record after update of team_ciphertext on public.teams
  for each row when (old.team_ciphertext is distinct from new.team_ciphertext)
  execute function private.record_team_write();

create or replace function private.share_times() returns trigger
  language plpgsql set search_path = ''
  as $$
begin
  if tg_op = 'INSERT' then
    new.created_at := private.now_ms();
    new.updated_at := new.created_at;
  elsif new.ciphertext is distinct from old.ciphertext then
    -- New content: the earlier acknowledgement no longer refers to it.
    new.updated_at := private.now_ms();
    new.acked_at := null;
  end if;
  return new;
end
$$;
create trigger shares_times before insert or update on public.shares
  for each row execute function private.share_times();

-- Per-user caps, counted under a per-user lock so that parallel inserts
-- cannot pass them together.
create or replace function private.cap_schedules() returns trigger
  language plpgsql security definer set search_path = ''
  as $$
begin
  if new.user_id is distinct from auth.uid() and auth.role() is distinct from 'service_role' then
    raise exception 'permission denied for table schedules' using errcode = '42501';
  end if;
  perform pg_advisory_xact_lock(hashtextextended('schedules:' || new.user_id::text, 0));
  if (select count(*) from public.schedules s where s.user_id = new.user_id) >= 50 then
    raise exception 'SCHEDULE_LIMIT' using errcode = 'P0001', hint = 'At most 50 schedules per account';
  end if;
  if new.next_run is null or new.next_run <= now() then
    raise exception 'NEXT_RUN_PAST' using errcode = 'P0001';
  end if;
  new.label := left(btrim(new.label), 30);
  new.created_at := private.now_ms();
  return new;
end
$$;
create trigger schedules_cap before insert on public.schedules
  for each row execute function private.cap_schedules();

create or replace function private.cap_push_subscriptions() returns trigger
  language plpgsql security definer set search_path = ''
  as $$
begin
  if new.user_id is distinct from auth.uid() and auth.role() is distinct from 'service_role' then
    raise exception 'permission denied for table push_subscriptions' using errcode = '42501';
  end if;
  perform pg_advisory_xact_lock(hashtextextended('push:' || new.user_id::text, 0));
  -- Re-registering a known endpoint updates it in place and does not count.
  if not exists (select 1 from public.push_subscriptions p where p.user_id = new.user_id and p.endpoint = new.endpoint)
     and (select count(*) from public.push_subscriptions p where p.user_id = new.user_id) >= 10 then
    raise exception 'PUSH_LIMIT' using errcode = 'P0001', hint = 'At most 10 push endpoints per account';
  end if;
  return new;
end
$$;
create trigger push_subscriptions_cap before insert on public.push_subscriptions
  for each row execute function private.cap_push_subscriptions();

-- ───────────────────────── row rules ─────────────────────────

alter table public.vaults enable row level security;
alter table public.teams enable row level security;
alter table public.team_private enable row level security;
alter table public.team_members enable row level security;
alter table public.team_invites enable row level security;
alter table public.team_writes enable row level security;
alter table public.shares enable row level security;
alter table public.schedules enable row level security;
alter table public.calendar_feeds enable row level security;
alter table public.push_subscriptions enable row level security;

create policy vaults_self on public.vaults for all to authenticated
  using (user_id = auth.uid()) with check (user_id = auth.uid());

create policy teams_read on public.teams for select to authenticated
  using (private.team_role(id) is not null);
create policy teams_save on public.teams for update to authenticated
  using (private.team_role(id) is not null) with check (private.team_role(id) is not null);
create policy teams_delete on public.teams for delete to authenticated
  using (private.team_role(id) = 'owner');

create policy team_private_read on public.team_private for select to authenticated
  using (private.team_role(team_id) in ('owner', 'manager'));
create policy team_private_save on public.team_private for update to authenticated
  using (private.team_role(team_id) in ('owner', 'manager'))
  with check (private.team_role(team_id) in ('owner', 'manager'));

create policy team_members_read on public.team_members for select to authenticated
  using (private.team_role(team_id) is not null);
-- The owner may only turn a manager into staff, which drops the owner key.
create policy team_members_demote on public.team_members for update to authenticated
  using (private.team_role(team_id) = 'owner' and role = 'manager')
  with check (role = 'staff' and private_key is null);
create policy team_members_remove on public.team_members for delete to authenticated
  using (role <> 'owner' and (user_id = auth.uid() or private.team_role(team_id) = 'owner'));

create policy team_invites_owner_read on public.team_invites for select to authenticated
  using (private.team_role(team_id) = 'owner');
create policy team_invites_owner_insert on public.team_invites for insert to authenticated
  with check (private.team_role(team_id) = 'owner');
create policy team_invites_owner_delete on public.team_invites for delete to authenticated
  using (private.team_role(team_id) = 'owner');

create policy team_writes_read on public.team_writes for select to authenticated
  using (private.team_role(team_id) is not null);

create policy shares_owner on public.shares for all to authenticated
  using (owner_id = auth.uid()) with check (owner_id = auth.uid());

create policy schedules_self on public.schedules for all to authenticated
  using (user_id = auth.uid()) with check (user_id = auth.uid());
create policy calendar_feeds_self on public.calendar_feeds for all to authenticated
  using (user_id = auth.uid()) with check (user_id = auth.uid());
create policy push_subscriptions_self on public.push_subscriptions for all to authenticated
  using (user_id = auth.uid()) with check (user_id = auth.uid());

-- ───────────────────────── column grants ─────────────────────────

revoke all on public.vaults, public.teams, public.team_private, public.team_members,
  public.team_invites, public.team_writes, public.shares, public.schedules,
  public.calendar_feeds, public.push_subscriptions from anon, authenticated;

grant select, delete on public.vaults to authenticated;
grant insert (user_id, rev, format, kdf, key_by_pass, key_by_recovery, ciphertext) on public.vaults to authenticated;
grant update (rev, format, kdf, key_by_pass, key_by_recovery, ciphertext) on public.vaults to authenticated;

grant select (id, owner_id, rev, format, team_ciphertext, created_at, updated_at), delete on public.teams to authenticated;
grant update (rev, team_ciphertext) on public.teams to authenticated;

grant select (team_id, rev, ciphertext, updated_at) on public.team_private to authenticated;
grant update (rev, ciphertext) on public.team_private to authenticated;

-- Never another member's sealed keys.
grant select (team_id, user_id, role, email, joined_at), delete on public.team_members to authenticated;
grant update (role, private_key) on public.team_members to authenticated;

-- The owner sees invites without their proof or keys.
grant select (id, team_id, email, role, created_at, expires_at), delete on public.team_invites to authenticated;
grant insert (team_id, email, role, team_key, private_key, proof, expires_at) on public.team_invites to authenticated;

grant select (id, team_id, email, at, rev) on public.team_writes to authenticated;

-- The owner sees links without their content; counters move only through
-- the share functions.
grant select (id, owner_id, kdf, expires_at, proof, created_at, updated_at,
  first_opened_at, last_opened_at, open_count, acked_at), delete on public.shares to authenticated;
grant insert (kdf, ciphertext, expires_at, proof) on public.shares to authenticated;
grant update (ciphertext) on public.shares to authenticated;

grant select, delete on public.schedules to authenticated;
grant insert (kind, label, cadence, at_time, on_date, weekday, monthday, next_run) on public.schedules to authenticated;

grant select (user_id, token, created_at), delete on public.calendar_feeds to authenticated;
grant insert (user_id) on public.calendar_feeds to authenticated;

grant select, delete on public.push_subscriptions to authenticated;
grant insert (endpoint, p256dh, auth), update (endpoint, p256dh, auth) on public.push_subscriptions to authenticated;

revoke all on all sequences in schema public from anon, authenticated;
