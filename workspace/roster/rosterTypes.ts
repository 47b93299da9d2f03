// The roster fields of the records, as the editors read and change them.
// The records themselves (cleaning, defaults, how a rename rewrites the
// rules) belong to the engine; edits go through the settlement controller.

export type TaxMode = 'none' | 'withholding33' | 'vat10';

export const TAX_MODES: readonly { value: TaxMode; label: string }[] = [
  { value: 'none', label: '세금 없음' },
  { value: 'withholding33', label: '3.3% 원천징수' },
  { value: 'vat10', label: '부가세 10%' },
];

/** A BJ rule's roster fields (the rest of the rule is the settlement's). */
export interface RosterRule {
  account?: string;
  bizNo?: string;
  note?: string;
  agency?: string;
  codePct?: number | null;
  agencyFeePct?: number | null;
}

export interface Agency {
  name: string;
  feePct: number | null;
  taxMode: TaxMode;
  account?: string;
  bizNo?: string;
  note?: string;
  codePct?: number | null;
}

export interface BjChannels {
  panda?: string;
  soop?: string;
  youtube?: string;
}

/** What the roster editors ask the settlement controller to do. */
export interface RosterActions {
  setRule(name: string, patch: Partial<RosterRule>): void;
  setChannels(name: string, channels: BjChannels): void;
  renameAgency(index: number, name: string): void;
  setAgency(index: number, patch: Partial<Agency>): void;
  addAgency(): void;
  removeAgency(index: number): void;
}

/** The new agency "엔터 추가" appends. */
export function newAgency(): Agency {
  return { name: '', feePct: null, taxMode: 'vat10', account: '', bizNo: '' };
}

/** Members of an agency: broadcasters whose rule's trimmed agency equals its trimmed name. */
export function membersOf(
  agencyName: string,
  rules: Record<string, RosterRule>,
  broadcasters: readonly string[],
): string[] {
  const name = agencyName.trim();
  if (!name) return [];
  return broadcasters.filter((bj) => (rules[bj]?.agency ?? '').trim() === name);
}
