// The roster fields of the records, as the editors read and change them.
// The records themselves (cleaning, defaults, how a rename rewrites the
// rules) belong to the engine; edits go through the settlement controller.

import type { Agency, TaxMode } from '../../session/web/session_types';

export type { Agency, TaxMode };

/** The tax modes in the order every tax switch shows them. */
export const TAX_MODES: readonly { mode: TaxMode; label: string }[] = [
  { mode: 'none', label: '세금 없음' },
  { mode: 'withholding33', label: '3.3% 원천징수' },
  { mode: 'vat10', label: '부가세 10%' },
];

export function taxModeLabel(mode: TaxMode): string {
  return TAX_MODES.find((entry) => entry.mode === mode)?.label ?? '세금 없음';
}

/** A BJ rule's roster fields (the rest of the rule is the settlement's). */
export interface RosterRule {
  account?: string;
  bizNo?: string;
  note?: string;
  agency?: string;
  codePct?: number | null;
  agencyFeePct?: number | null;
}

export interface BjChannels {
  panda?: string;
  soop?: string;
  youtube?: string;
}

/** What the BJ roster editor asks its screen to do. */
export interface RosterActions {
  setRule(name: string, patch: Partial<RosterRule>): void;
  setChannels(name: string, channels: BjChannels): void;
}

/** The new agency "엔터 추가" appends. */
export function newAgency(): Agency {
  return { name: '', feePct: null, taxMode: 'vat10', account: '', bizNo: '' };
}

/** Members of an agency: broadcasters whose rule's trimmed agency equals its trimmed name. */
export function membersOf(
  agencyName: string,
  rules: Readonly<Record<string, RosterRule>>,
  broadcasters: readonly string[],
): string[] {
  const name = agencyName.trim();
  if (!name) return [];
  return broadcasters.filter((bj) => (rules[bj]?.agency ?? '').trim() === name);
}
