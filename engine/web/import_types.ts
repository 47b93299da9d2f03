// The import's records as the engine hands them out (engine/import/import_json.cpp):
// field names as in the C++ records, optional fields absent when unset.

/** One chosen or dropped file: bytes for a .xlsx name, decoded text for every other file. */
export interface DonationFile {
  name: string;
  bytes?: Uint8Array;
  text?: string;
}

export type ColumnRole =
  | 'group'
  | 'subject'
  | 'amount'
  | 'amount2'
  | 'score'
  | 'timestamp'
  | 'source'
  | 'passthrough'
  | 'ignore';

/** Trimmed header → role, in header order. */
export type ColumnMapping = Record<string, ColumnRole>;

export interface ImportOptions {
  includeRepresentative?: boolean;
  includeUnassigned?: boolean;
  /** Absent: all rounds. */
  rounds?: string[];
  /** Ownerless donation key → BJ name. */
  assign?: Record<string, string>;
  representatives?: string[];
  /** Same-person merges: group → target. */
  aliases?: Record<string, string>;
  /** The enabled season platform or "". */
  platform?: string;
  exclude?: string[];
}

export interface SourceTally {
  amount: number;
  amount2: number;
  count: number;
}

export interface SiteTally {
  units: number;
  count: number;
}

export interface StreamDonateCategoryMix {
  rows: number;
  won: number;
}

export interface StreamDonateMix {
  panda: StreamDonateCategoryMix;
  youtube: StreamDonateCategoryMix;
  account: StreamDonateCategoryMix;
  chzzk: StreamDonateCategoryMix;
  other: StreamDonateCategoryMix;
  otherCodes: string[];
}

export interface SummaryCheck {
  sheet: string;
  compared: number;
  matched: number;
  mismatches: { name: string; summary: number; rows: number }[];
  unassigned: { count: number; amount: number };
  summaryTotal?: number;
}

export interface FileDuplicates {
  rows: number;
  amount: number;
  sameAs: string;
  whole: boolean;
  within: boolean;
}

export interface ImportedFile {
  name: string;
  kind: 'xlsx' | 'csv';
  sheet?: string;
  rows: number;
  skipped: number;
  round?: string;
  summary?: SummaryCheck;
  noDonorId?: true;
  streamDonate?: { platform: string | null; mix: StreamDonateMix };
  duplicates?: FileDuplicates;
}

export interface MergedImport {
  name: string;
  files: ImportedFile[];
  rounds: string[];
  representatives: string[];
  sdPlatform?: string;
  /** The merged table as CSV: every recomputation starts from it. */
  text: string;
}

export interface DonationRow {
  rowIndex: number;
  groupRaw: string;
  group: string;
  rank: string;
  subjectId: string;
  subjectNick: string;
  amount: number;
  amount2: number;
  score: number | null;
  timestamp: string | null;
  source: string;
  passthrough: Record<string, string>;
  flags: { corrected: boolean; negativeScore: boolean };
  representative?: true;
  raw: string[];
}

export interface ImportIssue {
  rowIndex: number;
  type: '음수보정' | '수정행' | '미지정' | '중복추정';
  group: string;
  subject: string;
  amount: number;
  note: string;
}

export interface DonorTotal {
  rank: number;
  id: string;
  nick: string;
  amount: number;
  amount2: number;
  count: number;
  bySource: Record<string, number>;
  sharePct: number;
}

export interface GroupTotal {
  name: string;
  isRepresentative: boolean;
  isUnassigned: boolean;
  count: number;
  uniqueSubjects: number;
  totalAmount: number;
  totalAmount2: number;
  bySource: Record<string, SourceTally>;
  donors: DonorTotal[];
}

export interface DonationSummary {
  groups: GroupTotal[];
  issues: ImportIssue[];
  totals: { count: number; uniqueSubjects: number; totalAmount: number; totalAmount2: number; groupCount: number };
}

export interface SkippedRow {
  rowIndex: number;
  reason: 'no-amount' | 'invalid-amount' | 'other-platform' | 'not-unit';
  raw: string;
}

export interface UnassignedDonation {
  key: string;
  round: string;
  time: string;
  nick: string;
  amount: number;
  source: string;
  assignedTo: string | null;
}

export interface MergedAlias {
  names: string[];
  count: number;
  units: number;
}

export interface PerformerTally {
  count: number;
  units: number;
}

export interface ImportResult {
  headers: string[];
  mapping: ColumnMapping;
  contribution: 'none' | 'amount+bonus' | 'column';
  unitKrw?: number;
  streamDonate?: { mix: StreamDonateMix; detected: string | null; used: string | null };
  result: DonationSummary;
  rows: DonationRow[];
  rowCount: number;
  readCount: number;
  skipped: number;
  unread: { bad: number; notUnit: number };
  totalUnits: number;
  sourceTotals: Record<string, SourceTally>;
  groupSources: Record<string, Record<string, SourceTally>>;
  groupSites: Record<string, Record<string, SiteTally>>;
  rounds: string[];
  unassigned: UnassignedDonation[];
  fileRanks: Record<string, Record<string, string>>;
  roundBjs: Record<string, string[]>;
  roundDates: Record<string, string>;
  merged: Record<string, MergedAlias>;
  skippedAliases: Record<string, string>;
  performers: ({ name: string } & PerformerTally)[];
  excluded: Record<string, PerformerTally>;
  skippedRows: SkippedRow[];
}

/** Null problem when output files can be made; else the problem and the sentence to show. */
export interface UsabilityCheck {
  problem: string | null;
  message: string | null;
}

/** The import card's lines: one list per file in the merge's order, then the date-gap lines. */
export interface FileCardMessages {
  files: string[][];
  dateGaps: string[];
}
