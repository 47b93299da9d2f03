// The team's rows on the account server: the caller's membership, the team
// row every member reads and saves, and the owner-only row.

import type { SupabaseClient } from '@supabase/supabase-js';

export type TeamRole = 'owner' | 'manager' | 'staff';

export interface Membership {
  team_id: string;
  role: TeamRole;
  team_key: string;
  private_key: string | null;
}

export interface TeamRow {
  id: string;
  owner_id: string;
  rev: number;
  format: number;
  team_ciphertext: string;
  updated_at: string;
}

export interface TeamPrivateRow {
  rev: number;
  ciphertext: string;
  updated_at: string;
}

export interface SavedRev {
  rev: number;
  updated_at: string;
}

const ROLES: readonly string[] = ['owner', 'manager', 'staff'];

/** The signed-in user's team membership (the first row counts), or null without a team. */
export async function fetchMembership(client: SupabaseClient): Promise<Membership | null> {
  const { data, error } = await client.rpc('my_team_membership');
  if (error) throw new Error(error.message);
  const first = (Array.isArray(data) ? data[0] : data) as Partial<Membership> | null | undefined;
  if (!first || typeof first.team_id !== 'string' || typeof first.team_key !== 'string') return null;
  return {
    team_id: first.team_id,
    role: (ROLES.includes(first.role as string) ? first.role : 'staff') as TeamRole,
    team_key: first.team_key,
    private_key: typeof first.private_key === 'string' && first.private_key !== '' ? first.private_key : null,
  };
}

export async function fetchTeamRow(client: SupabaseClient, teamId: string): Promise<TeamRow> {
  const { data, error } = await client
    .from('teams')
    .select('id,owner_id,rev,format,team_ciphertext,updated_at')
    .eq('id', teamId)
    .maybeSingle();
  if (error) throw new Error(error.message);
  if (!data) throw new Error('팀을 찾지 못했어요');
  return data as TeamRow;
}

export async function fetchTeamPrivate(client: SupabaseClient, teamId: string): Promise<TeamPrivateRow> {
  const { data, error } = await client
    .from('team_private')
    .select('rev,ciphertext,updated_at')
    .eq('team_id', teamId)
    .maybeSingle();
  if (error) throw new Error(error.message);
  if (!data) throw new Error('대표 전용 내용을 찾지 못했어요');
  return data as TeamPrivateRow;
}

/** A conditional save of one sealed column: null when the row moved on (a conflict). */
async function saveSealed(
  client: SupabaseClient,
  where: { table: 'teams' | 'team_private'; key: 'id' | 'team_id'; column: 'team_ciphertext' | 'ciphertext' },
  teamId: string,
  rev: number,
  sealed: string,
): Promise<SavedRev | null> {
  const { data, error } = await client
    .from(where.table)
    .update({ [where.column]: sealed, rev: rev + 1 })
    .eq(where.key, teamId)
    .eq('rev', rev)
    .select('rev,updated_at')
    .maybeSingle();
  if (error) throw new Error(error.message);
  return (data as SavedRev | null) ?? null;
}

/** The team's own text, saved on its revision. */
export function saveTeamText(
  client: SupabaseClient,
  teamId: string,
  rev: number,
  sealed: string,
): Promise<SavedRev | null> {
  return saveSealed(client, { table: 'teams', key: 'id', column: 'team_ciphertext' }, teamId, rev, sealed);
}

/** The owner-only text, saved on its revision. */
export function saveTeamPrivate(
  client: SupabaseClient,
  teamId: string,
  rev: number,
  sealed: string,
): Promise<SavedRev | null> {
  return saveSealed(client, { table: 'team_private', key: 'team_id', column: 'ciphertext' }, teamId, rev, sealed);
}
