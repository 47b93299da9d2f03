// The workspace records the settlement screen edits, typed as the engine
// writes them (engine/platform/season_config_json.cpp, engine/payout/bj_rule.cpp,
// workspace/records/payout_state.cpp). The screen never cleans or computes
// them: every change goes to the engine and comes back cleaned.

export type TaxMode = 'none' | 'withholding33' | 'vat10';
export type PlatformId = 'panda' | 'youtube' | 'soop' | 'chzzk';
export type ShareBasis = 'gross' | 'net';

export interface MoneyLine {
  label: string;
  amount: number;
}

export interface SourceFee {
  id: string;
  label: string;
  keywords: string[];
  deductPct: number;
  perCountKrw: number;
  exact?: true;
}

export interface McFee {
  name: string;
  pct: number;
  basis: ShareBasis;
}

export interface Agency {
  name: string;
  feePct: number | null;
  taxMode: TaxMode;
  account: string;
  bizNo: string;
  note?: string;
  codePct?: number;
}

export type PayCycle = { every: 'week'; weekday: number } | { every: 'month'; day: number };

export interface SeasonConfig {
  season: string;
  platform: PlatformId | '';
  unitKrw: number;
  defaultRatePct: number | null;
  defaultTaxMode: TaxMode;
  companyNetPct: number;
  shareBasis: ShareBasis;
  sourceFees: SourceFee[];
  mcFees: McFee[];
  agencies: Agency[];
  expenses: MoneyLine[];
  rankPrizes: MoneyLine[];
  roundSupportKrw?: number;
  defaultAgencyFeePct?: number;
  p2pSeparate?: true;
  p2pCodePct?: number;
  p2pSiteRules?: Record<string, 'p2p' | 'normal'>;
  payDate?: string;
  payCycle?: PayCycle;
}

export interface BjRule {
  basis: 'amount' | 'none';
  ratePct: number | null;
  supports: MoneyLine[];
  deductions: MoneyLine[];
  taxMode: TaxMode | null;
  account: string;
  agency: string;
  bizNo: string;
  note?: string;
  codePct?: number;
  agencyFeePct?: number;
}

/** The fields of a saved workspace state the screen reads; the rest travels untouched. */
export interface PayoutState {
  v: number;
  enabled: boolean;
  config: SeasonConfig;
  rules: Record<string, BjRule>;
  answered: string[];
  profiles?: Partial<Record<PlatformId, unknown>>;
  [other: string]: unknown;
}

export interface PresetNote {
  sure: boolean;
  text: string;
}

/** A built-in platform preset as the engine lists them (engine/platform/platform_preset_json.cpp). */
export interface PlatformPreset {
  id: PlatformId;
  label: string;
  unitKrw: number;
  shareBasis: ShareBasis;
  sourceFees: SourceFee[];
  codes: number[];
  codeNotes: Record<string, string>;
  companyNetPct: number | null;
  summary: string;
  codesNote: PresetNote | null;
  feeNotes: Record<string, PresetNote>;
}

export const TAX_MODES: { mode: TaxMode; label: string }[] = [
  { mode: 'none', label: '세금 없음' },
  { mode: 'withholding33', label: '3.3% 원천징수' },
  { mode: 'vat10', label: '부가세 10%' },
];

export function taxModeLabel(mode: TaxMode): string {
  return TAX_MODES.find((entry) => entry.mode === mode)?.label ?? '세금 없음';
}
