-- The functions the clients call (POST /rest/v1/rpc/{name}). Each one that
-- runs with the definer's rights has an empty search_path and no dynamic SQL.

create or replace function public.my_team_membership()
  returns table (team_id uuid, role text, team_key text, private_key text)
  language sql stable security definer set search_path = ''
  as $$
    select m.team_id, m.role, m.team_key, m.private_key
    from public.team_members m where m.user_id = auth.uid()
  $$;

create or replace function public.create_team(p_format integer, p_team_ciphertext text,
    p_private_ciphertext text, p_team_key text, p_private_key text)
  returns table (id uuid, rev integer, updated_at timestamptz)
  language plpgsql security definer set search_path = ''
  as $$
declare
  me uuid := auth.uid();
  new_team uuid;
begin
  if me is null then
    raise exception 'permission denied for function create_team' using errcode = '42501';
  end if;
  if exists (select 1 from public.team_members m where m.user_id = me) then
    raise exception 'ALREADY_IN_TEAM' using errcode = '23505';
  end if;
  insert into public.teams (owner_id, format, team_ciphertext)
    values (me, p_format, p_team_ciphertext) returning teams.id into new_team;
  insert into public.team_private (team_id, ciphertext) values (new_team, p_private_ciphertext);
  insert into public.team_members (team_id, user_id, role, email, team_key, private_key)
    values (new_team, me, 'owner', (select u.email from auth.users u where u.id = me), p_team_key, p_private_key);
  return query select t.id, t.rev, t.updated_at from public.teams t where t.id = new_team;
end
$$;

create or replace function public.my_team_invites()
  returns table (id uuid, role text, owner_email text, expires_at timestamptz, team_key text, private_key text)
  language sql stable security definer set search_path = ''
  as $$
    select i.id, i.role, o.email, i.expires_at, i.team_key, i.private_key
    from public.team_invites i
    join public.teams t on t.id = i.team_id
    left join auth.users o on o.id = t.owner_id
    where i.email = private.my_confirmed_email() and i.expires_at > now()
    order by i.created_at
  $$;

create or replace function public.accept_team_invite(p_id uuid, p_proof text, p_team_key text, p_private_key text)
  returns uuid
  language plpgsql security definer set search_path = ''
  as $$
declare
  me uuid := auth.uid();
  my_email text := private.my_confirmed_email();
  invite public.team_invites;
begin
  if me is null then
    raise exception 'permission denied for function accept_team_invite' using errcode = '42501';
  end if;
  select * into invite from public.team_invites i where i.id = p_id for update;
  if invite.id is null or my_email is null or invite.email <> my_email
     or invite.expires_at <= now() or p_proof is null or invite.proof <> p_proof then
    raise exception 'INVITE_INVALID' using errcode = 'P0001';
  end if;
  if exists (select 1 from public.team_members m where m.user_id = me) then
    raise exception 'ALREADY_IN_TEAM' using errcode = '23505';
  end if;
  -- A staff member never receives the owner key.
  insert into public.team_members (team_id, user_id, role, email, team_key, private_key)
    values (invite.team_id, me, invite.role, my_email, p_team_key,
            case when invite.role = 'manager' then p_private_key end);
  delete from public.team_invites i where i.id = invite.id;
  return invite.team_id;
end
$$;

create or replace function public.delete_my_account()
  returns boolean
  language plpgsql security definer set search_path = ''
  as $$
declare
  me uuid := auth.uid();
begin
  if me is null then
    raise exception 'permission denied for function delete_my_account' using errcode = '42501';
  end if;
  if exists (select 1 from public.teams t join public.team_members m on m.team_id = t.id
             where t.owner_id = me and m.user_id <> me) then
    raise exception 'TEAM_HAS_MEMBERS' using errcode = 'P0001';
  end if;
  delete from public.teams t where t.owner_id = me;
  delete from public.team_writes w where w.user_id = me;
  -- Everything else of the user goes with the user row.
  delete from auth.users u where u.id = me;
  return found;
end
$$;

-- Share links: callable without signing in; the proof opens them.
create or replace function public.get_share(p_id uuid)
  returns table (kdf jsonb, ciphertext text, expires_at timestamptz, acked_at timestamptz, updated_at timestamptz)
  language sql stable security definer set search_path = ''
  as $$
    select s.kdf, s.ciphertext, s.expires_at, s.acked_at, s.updated_at
    from public.shares s where s.id = p_id and s.expires_at > now()
  $$;

create or replace function public.mark_share_opened(p_id uuid, p_proof text)
  returns boolean
  language plpgsql security definer set search_path = ''
  as $$
begin
  update public.shares s
    set open_count = s.open_count + 1,
        first_opened_at = coalesce(s.first_opened_at, private.now_ms()),
        last_opened_at = private.now_ms()
    where s.id = p_id and s.proof is not null and s.proof = p_proof and s.expires_at > now();
  return found;
end
$$;

create or replace function public.ack_share(p_id uuid, p_proof text, p_seen timestamptz)
  returns timestamptz
  language plpgsql security definer set search_path = ''
  as $$
declare
  acked timestamptz;
begin
  update public.shares s
    set acked_at = coalesce(s.acked_at, private.now_ms())
    where s.id = p_id and s.proof is not null and s.proof = p_proof
      and s.updated_at = p_seen and s.expires_at > now()
    returning s.acked_at into acked;
  return acked;
end
$$;

-- Next firing of a repeating schedule after a moment (calendar arithmetic in
-- Korean time, UTC+9); null for a one-off.
create or replace function private.next_run_after(p_cadence text, p_at_time text, p_on_date date,
    p_weekday integer, p_monthday integer, p_after timestamptz)
  returns timestamptz
  language plpgsql immutable set search_path = ''
  as $$
declare
  day date := ((p_after at time zone 'UTC') + interval '9 hours')::date;
  clock time := substr(p_at_time, 1, 5)::time;
  last_day integer;
  candidate timestamptz;
begin
  if p_cadence = 'once' then
    return null;
  end if;
  if p_on_date is not null and p_on_date > day then
    day := p_on_date;
  end if;
  for i in 0..400 loop
    last_day := extract(day from (date_trunc('month', day) + interval '1 month - 1 day'))::integer;
    if p_cadence = 'daily'
       or (p_cadence = 'weekly' and extract(dow from day)::integer = p_weekday)
       or (p_cadence = 'monthly' and extract(day from day)::integer = least(coalesce(p_monthday, 1), last_day)) then
      candidate := ((day + clock) - interval '9 hours') at time zone 'UTC';
      if candidate > p_after then
        return candidate;
      end if;
    end if;
    day := day + 1;
  end loop;
  return null;
end
$$;

-- Service only: the due schedules, each advanced to its next firing.
create or replace function public.claim_due_schedules(p_limit integer)
  returns table (id uuid, user_id uuid, kind text, label text, next_run timestamptz)
  language sql security definer set search_path = ''
  as $$
    with due as (
      select s.id from public.schedules s
      where s.next_run is not null and s.next_run <= now()
      order by s.next_run limit greatest(least(p_limit, 1000), 0)
      for update skip locked
    )
    update public.schedules s
      set next_run = private.next_run_after(s.cadence, s.at_time, s.on_date, s.weekday, s.monthday, now())
      from due where s.id = due.id
      returning s.id, s.user_id, s.kind, s.label, s.next_run
  $$;

-- Service only: the schedules behind a calendar feed token.
create or replace function public.calendar_feed(p_token text)
  returns table (id uuid, kind text, label text, cadence text, at_time text, on_date date,
                 weekday integer, monthday integer, next_run timestamptz, created_at timestamptz)
  language sql stable security definer set search_path = ''
  as $$
    select s.id, s.kind, s.label, s.cadence, s.at_time, s.on_date, s.weekday, s.monthday, s.next_run, s.created_at
    from public.calendar_feeds f join public.schedules s on s.user_id = f.user_id
    where f.token = p_token
    order by s.created_at
  $$;

revoke all on all functions in schema public from public, anon, authenticated, service_role;
revoke all on all functions in schema private from public;
grant execute on function private.now_ms(), private.team_role(uuid) to authenticated, service_role;

grant execute on function public.get_share(uuid), public.mark_share_opened(uuid, text),
  public.ack_share(uuid, text, timestamptz) to anon, authenticated;
grant execute on function public.my_team_membership(), public.my_team_invites(),
  public.create_team(integer, text, text, text, text), public.accept_team_invite(uuid, text, text, text),
  public.delete_my_account() to authenticated;
grant execute on function public.claim_due_schedules(integer), public.calendar_feed(text) to service_role;
