// A member's team keys, sealed with their own vault key.

import { open } from '../vault/crypto';
import type { Membership, TeamRole } from './teamRows';

export interface TeamKeys {
  team: Uint8Array;
  /** The owner key (대표 열쇠): owner and managers only. */
  owner: Uint8Array | null;
}

export const LOST_TEAM_KEYS = '팀 열쇠를 열지 못했어요(보관함을 새로 만들면 생겨요)';

/** Null when the keys do not open with this vault key (the vault was made anew since joining). */
export async function openTeamKeys(vaultKey: Uint8Array, membership: Membership): Promise<TeamKeys | null> {
  try {
    const team = await open(vaultKey, membership.team_key);
    const owner = membership.private_key ? await open(vaultKey, membership.private_key) : null;
    if (team.length !== 32 || (owner && owner.length !== 32)) return null;
    return { team, owner };
  } catch {
    return null;
  }
}

export function lostTeamNotice(role: TeamRole): string {
  return role === 'owner'
    ? `${LOST_TEAM_KEYS}. 팀을 지우고 새로 만들어 주세요`
    : `${LOST_TEAM_KEYS}. 팀에서 나간 뒤 대표에게 다시 초대해 달라고 해 주세요`;
}

export function teamFormatMessage(format: unknown): string {
  return `이 버전이 읽지 못하는 팀 형식이에요 (형식 ${String(format)}). 앱을 새 버전으로 바꿔 주세요`;
}
