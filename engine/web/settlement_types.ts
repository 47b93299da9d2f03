// The settlement's records as the engine hands them out
// (engine/payout/payout_json.cpp). Won amounts are integers.

import type { ImportResult, MergedAlias, MergedImport, PerformerTally, SiteTally, SourceTally } from './import_types';

export type TaxMode = 'withholding33' | 'vat10' | 'none';

/** The season settings as the result echoes them; their editor owns the field types. */
export type SeasonConfig = Record<string, unknown>;

export interface MoneyLine {
  label: string;
  amount: number;
}

export interface PayoutInputs {
  revenueUnits?: number;
  revenueBySource?: Record<string, SourceTally>;
  revenueByGroup?: Record<string, Record<string, SourceTally>>;
  donorSitesByGroup?: Record<string, Record<string, SiteTally>>;
  roundRanks?: Record<string, Record<string, string>>;
  assigned?: Record<string, { count: number; units: number }>;
  unownedUnits?: number;
  appearances?: Record<string, number>;
  merged?: Record<string, MergedAlias>;
  excluded?: Record<string, PerformerTally>;
}

export interface SourceLine {
  label: string;
  sources: string[];
  units: number;
  count: number;
  grossKrw: number;
  deductPct: number;
  perCountKrw: number;
  netKrw: number;
}

export interface SettlementRow {
  name: string;
  isRepresentative: boolean;
  isUnassigned: boolean;
  isMcOnly: boolean;
  ruleSource: string;
  rateFrom: 'bj' | 'season' | 'unset';
  basis: 'none' | 'amount';
  basisLabel: string;
  shareBasis: 'gross' | 'net';
  quantity: number;
  grossKrw: number;
  /** Net share basis only. */
  sourceLines?: SourceLine[];
  donationCount: number;
  baseKrw: number;
  ratePct: number;
  shareKrw: number;
  mcFeeKrw: number;
  mcFeeNote: string;
  supports: MoneyLine[];
  supportTotal: number;
  prizes: MoneyLine[];
  prizeTotal: number;
  deductions: MoneyLine[];
  deductionTotal: number;
  preTaxKrw: number;
  taxMode: TaxMode;
  taxModeLabel: string;
  taxableKrw: number;
  vatKrw: number;
  incomeTax: number;
  localTax: number;
  netPay: number;
  agency: string;
  payee: string;
  account: string;
  bizNo: string;
  note: string;
  autoNotes: string[];
  companyReceiptKrw: number;
  codePct: number;
  codeFrom: string;
  agencyFeeShareKrw: number;
  agencyFeeBaseKrw: number;
  agencyFeePct: number;
  agencyFeeFrom: string;
  p2pKrw: number;
  companyShareKrw: number;
}

export interface Recipient {
  name: string;
  kind: string;
  members: string[];
  taxMode: TaxMode;
  taxModeLabel: string;
  account: string;
  bizNo: string;
  note: string;
  preTaxKrw: number;
  agencyFeePct: number;
  agencyFeeBaseKrw: number;
  agencyFeeP2pKrw: number;
  agencyFeeParts: { pct: number; members: string[]; baseKrw: number; p2pKrw: number; feeKrw: number }[];
  agencyFeeKrw: number;
  vatKrw: number;
  withholdingKrw: number;
  transferKrw: number;
  autoNotes: string[];
}

export interface SettlementCheck {
  type: string;
  name: string;
  amount: number;
  note: string;
}

export interface P2pSummary {
  units: number;
  krw: number;
  count: number;
  sharePct: number;
  on: boolean;
  codePct: number;
  agencyFeeSavedKrw: number;
  sites: { site: string; label: string; kind: string; p2p: boolean; ruled: boolean; units: number; krw: number; count: number }[];
  /** Unknown sites without a user rule. */
  unconfirmed: string[];
}

export interface SettlementSummary {
  revenueUnits: number;
  revenueGrossKrw: number;
  revenueNetKrw: number;
  companyNetPct: number;
  companyReceiptKrw: number;
  codeGroups: { pct: number; names: string[]; receiptKrw: number }[];
  payoutPreTaxTotal: number;
  mcFeeTotal: number;
  agencyFeeTotal: number;
  vatTotal: number;
  withholdingTotal: number;
  netTransferTotal: number;
  expenses: MoneyLine[];
  expenseTotal: number;
  unownedKrw: number;
  prizeTotal: number;
  companyShareTotal: number;
  p2p: P2pSummary | null;
  profitKrw: number;
  marginPct: number | null;
}

export interface SettlementResult {
  config: SeasonConfig;
  rows: SettlementRow[];
  recipients: Recipient[];
  checks: SettlementCheck[];
  /** Sorted; only when some performers were excluded. */
  excluded?: string[];
  summary: SettlementSummary;
}

/** What `settle` returns: the merge (without its text), the import (without rows), the side inputs and the result. */
export interface Settlement {
  merged: Omit<MergedImport, 'text'>;
  import: Omit<ImportResult, 'rows'>;
  inputs: PayoutInputs;
  result: SettlementResult;
}
