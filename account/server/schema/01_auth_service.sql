-- The sign-in service's own records (plain PostgreSQL only). Secrets are
-- never stored in the clear: codes and tokens are kept as keyed digests.
set role supabase_auth_admin;

create table if not exists auth.identities (
  provider text not null,
  subject text not null,
  user_id uuid not null references auth.users (id) on delete cascade,
  email text,
  created_at timestamptz not null default now(),
  primary key (provider, subject)
);

create table if not exists auth.sessions (
  id uuid primary key default gen_random_uuid(),
  user_id uuid not null references auth.users (id) on delete cascade,
  created_at timestamptz not null default now(),
  revoked_at timestamptz
);
create index if not exists sessions_user on auth.sessions (user_id);

-- One row per refresh token; a token is used once and names its successor.
create table if not exists auth.refresh_tokens (
  token_hash text primary key,
  session_id uuid not null references auth.sessions (id) on delete cascade,
  created_at timestamptz not null default now(),
  used_at timestamptz
);
create index if not exists refresh_tokens_session on auth.refresh_tokens (session_id);

create table if not exists auth.email_codes (
  email text primary key,
  code_hash text not null,
  sent_at timestamptz not null,
  expires_at timestamptz not null,
  wrong_tries integer not null default 0
);

-- Sends per e-mail address and per client address, for the hourly caps.
create table if not exists auth.send_events (
  kind text not null,
  subject_hash text not null,
  at timestamptz not null default now()
);
create index if not exists send_events_subject on auth.send_events (kind, subject_hash, at);

-- An OAuth round trip in progress: started at /authorize, finished at
-- /callback, and for the PKCE kind exchanged once at /token.
create table if not exists auth.flow_states (
  state_hash text primary key,
  provider text not null,
  redirect_to text not null,
  code_challenge text,
  created_at timestamptz not null default now(),
  auth_code_hash text unique,
  user_id uuid references auth.users (id) on delete cascade,
  finished_at timestamptz,
  used_at timestamptz
);

reset role;
