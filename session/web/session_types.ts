// Generated from the session's declarations (session/schema, session/operations.h)
// by build/native/bin/moasem-session-types. Do not edit by hand.

export type ColumnRole = 'group' | 'subject' | 'amount' | 'amount2' | 'score' | 'timestamp' | 'source' | 'passthrough' | 'ignore';

/** Trimmed header → role, in header order. */
export type ColumnMapping = Record<string, ColumnRole>;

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

export interface SummaryMismatch {
  name: string;
  summary: number;
  rows: number;
}

export interface SummaryUnassigned {
  count: number;
  amount: number;
}

export interface SummaryCheck {
  sheet: string;
  compared: number;
  matched: number;
  mismatches: SummaryMismatch[];
  unassigned: SummaryUnassigned;
  summaryTotal?: number;
}

export interface FileDuplicates {
  rows: number;
  amount: number;
  sameAs: string;
  whole: boolean;
  within: boolean;
}

export interface FileStreamDonate {
  platform: string | null;
  mix: StreamDonateMix;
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
  streamDonate?: FileStreamDonate;
  duplicates?: FileDuplicates;
  /** Characters the decoding could not read (shown as U+FFFD). */
  replaced?: number;
}

/** The merge of the picked files, without the merged text. */
export interface ImportReport {
  name: string;
  files: ImportedFile[];
  rounds: string[];
  representatives: string[];
  sdPlatform?: string;
}

export interface RowFlags {
  corrected: boolean;
  negativeScore: boolean;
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
  flags: RowFlags;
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

/** A group's totals; its donor list is asked for apart. */
export interface GroupView {
  name: string;
  isRepresentative: boolean;
  isUnassigned: boolean;
  count: number;
  uniqueSubjects: number;
  totalAmount: number;
  totalAmount2: number;
  bySource: Record<string, SourceTally>;
  /** Its donors come from the operation donors. */
  donorCount: number;
}

export interface SummaryTotals {
  count: number;
  uniqueSubjects: number;
  totalAmount: number;
  totalAmount2: number;
  groupCount: number;
}

/** The DonationSummary without donor lists and issues. */
export interface SummaryView {
  groups: GroupView[];
  /** The issues come from the operation issues. */
  issueCount: number;
  totals: SummaryTotals;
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

export interface Performer {
  name: string;
  count: number;
  units: number;
}

export interface UnreadCounts {
  bad: number;
  notUnit: number;
}

export interface ImportStreamDonate {
  mix: StreamDonateMix;
  detected: string | null;
  used: string | null;
}

/** The ImportResult as a screen shows it: rows, skipped lines, donors, issues and ownerless donations come in pages. */
export interface ImportView {
  headers: string[];
  mapping: ColumnMapping;
  contribution: 'none' | 'amount+bonus' | 'column';
  unitKrw?: number;
  streamDonate?: ImportStreamDonate;
  result: SummaryView;
  rowCount: number;
  readCount: number;
  skipped: number;
  unread: UnreadCounts;
  totalUnits: number;
  sourceTotals: Record<string, SourceTally>;
  groupSources: Record<string, Record<string, SourceTally>>;
  groupSites: Record<string, Record<string, SiteTally>>;
  rounds: string[];
  /** The first 100 ownerless donations; all of them, in pages, from the operation unassigned. */
  unassigned: UnassignedDonation[];
  unassignedCount: number;
  /** How many of them have a broadcaster. */
  unassignedAssigned: number;
  fileRanks: Record<string, Record<string, string>>;
  roundBjs: Record<string, string[]>;
  roundDates: Record<string, string>;
  merged: Record<string, MergedAlias>;
  skippedAliases: Record<string, string>;
  performers: Performer[];
  excluded: Record<string, PerformerTally>;
}

export interface FileCards {
  /** The import card's lines, one list per file in the merge's order. */
  files: string[][];
  dateGaps: string[];
}

/** Why no output files can be made from the file, and the sentence to show. */
export interface UsabilityCheck {
  problem: string;
  message: string;
}

export type TaxMode = 'withholding33' | 'vat10' | 'none';

export interface MoneyLine {
  label: string;
  amount: number;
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

export interface AgencyFeePart {
  pct: number;
  members: string[];
  baseKrw: number;
  p2pKrw: number;
  feeKrw: number;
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
  agencyFeeParts: AgencyFeePart[];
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

export interface P2pSite {
  site: string;
  label: string;
  kind: string;
  p2p: boolean;
  ruled: boolean;
  units: number;
  krw: number;
  count: number;
}

export interface P2pSummary {
  units: number;
  krw: number;
  count: number;
  sharePct: number;
  on: boolean;
  codePct: number;
  agencyFeeSavedKrw: number;
  sites: P2pSite[];
  /** Unknown sites without a user rule. */
  unconfirmed: string[];
}

export interface CodeGroup {
  pct: number;
  names: string[];
  receiptKrw: number;
}

export interface SettlementSummary {
  revenueUnits: number;
  revenueGrossKrw: number;
  revenueNetKrw: number;
  companyNetPct: number;
  companyReceiptKrw: number;
  codeGroups: CodeGroup[];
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

export type PlatformId = 'panda' | 'youtube' | 'soop' | 'chzzk';

export type ShareBasis = 'gross' | 'net';

export interface SourceFee {
  id: string;
  label: string;
  keywords: string[];
  deductPct: number;
  perCountKrw: number;
  /** Matches only a source equal to a keyword. */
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

export interface PayCycle {
  every: 'week' | 'month';
  /** 0 = Sunday (week). */
  weekday?: number;
  /** 1–28, or −1 for the last day (month). */
  day?: number;
}

/** The season settings as stored (cleaned when read). */
export interface SeasonConfig {
  season: string;
  platform: PlatformId | '';
  unitKrw: number;
  /** Null: not set. */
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
  /** Absent reads as 60. */
  p2pCodePct?: number;
  p2pSiteRules?: Record<string, 'p2p' | 'normal'>;
  payDate?: string;
  payCycle?: PayCycle;
}

/** One broadcaster's saved rule. */
export interface BjRule {
  basis: 'amount' | 'none';
  /** Null: the season default. */
  ratePct: number | null;
  supports: MoneyLine[];
  deductions: MoneyLine[];
  /** Null: the season default. */
  taxMode: TaxMode | null;
  account: string;
  agency: string;
  bizNo: string;
  note?: string;
  codePct?: number;
  agencyFeePct?: number;
}

export interface PresetNote {
  /** Shown as 확인된 값, else 추정값. */
  sure: boolean;
  text: string;
}

export interface PlatformPreset {
  id: PlatformId;
  label: string;
  unitKrw: number;
  shareBasis: ShareBasis;
  sourceFees: SourceFee[];
  codes: number[];
  codeNotes: Record<string, string>;
  /** Null: choosing the platform keeps the current code. */
  companyNetPct: number | null;
  summary: string;
  codesNote: PresetNote | null;
  feeNotes: Record<string, PresetNote>;
}

export interface PlatformPresets {
  presets: PlatformPreset[];
}

export interface ChoosePlatformArgs {
  platform: PlatformId;
}

export interface PlatformAnswer {
  /** The platform itself changed (not only switched on). */
  changed: boolean;
  state: string;
  /** The import and settlement under the chosen platform. */
  imported: ImportAnswer;
}

export interface DefaultRateArgs {
  /** Broadcasters whose own rate is removed. */
  names: string[];
}

export interface SourceDeductionArgs {
  source: string;
  pct: number;
}

/** Last season's supports, deductions and expenses still in place. */
export interface CarryOver {
  season: string;
  lines: number;
  fileSeason: string;
}

export interface CarryOverAnswer {
  carryOver: CarryOver | null;
}

export interface SourceWithRule {
  source: string;
  units: number;
  /** The units in won at the shown unit. */
  krw: number;
  count: number;
  /** Index into sourceFees; null: no deduction. */
  ruleIndex: number | null;
}

export interface UnassignedWon {
  key: string;
  krw: number;
  /** Looks like an account transfer nobody matched. */
  bankDeposit: boolean;
}

/** What the settlement screen's editors show about the loaded file. */
export interface ScreenFacts {
  /** Most units first. */
  sources: SourceWithRule[];
  unassignedWon: UnassignedWon[];
  /** Won of one unit as amounts are shown. */
  displayUnitKrw: number;
}

export interface PaidMark {
  amount: number;
  on: string;
  keyed?: true;
  returned?: string;
  account?: string;
}

export interface HoldMark {
  reason: string;
  on: string;
}

export type TransferStatus = 'none' | 'returned' | 'done' | 'changed';

export interface RecipientStatus {
  key: string;
  name: string;
  kind: string;
  transferKrw: number;
  status: TransferStatus;
  mark: PaidMark | null;
  hold: HoldMark | null;
}

export interface StatusCounts {
  total: number;
  done: number;
  changed: number;
  returned: number;
  returnedKrw: number;
  remainingKrw: number;
}

export interface ChangedAccount {
  key: string;
  name: string;
  was: string;
  now: string;
  on: string;
  returned: string | null;
}

export interface AlreadyPaidNote {
  key: string;
  on: string;
  was: number;
  changed: boolean;
}

export interface FinalRow {
  ratePct: number;
  taxMode: TaxMode;
  payee: string;
  netPay: number;
}

export interface FinalSummary {
  platform: string;
  revenueGrossKrw: number;
  companyReceiptKrw: number;
  payoutKrw: number;
  agencyFeeKrw: number;
  expenseKrw: number;
  profitKrw: number;
  bjCount: number;
}

export interface SeasonFinal {
  season: string;
  on: string;
  rows: Record<string, FinalRow>;
  transfers: Record<string, number>;
  transferTotal: number;
  keyed?: true;
  summary?: FinalSummary;
  excluded?: string[];
}

export interface TransferDifference {
  name: string;
  before: number | null;
  after: number | null;
}

export interface ChangeLogEntry {
  name: string;
  what: string;
}

export interface SeasonCompareRow {
  name: string;
  before: number | null;
  after: number | null;
  diff: number | null;
  rateBefore: number | null;
  rateAfter: number | null;
}

export interface SeasonComparison {
  season: string;
  rows: SeasonCompareRow[];
  up: number;
  down: number;
  added: number;
  gone: number;
  diffTotal: number;
}

export interface RecipientDelta {
  key: string;
  diffKrw: number;
}

export interface GoneRecipient {
  key: string;
  baselineKrw: number;
}

export interface BjDelta {
  name: string;
  diffKrw: number;
}

export interface BaselineDelta {
  companyReceiptKrw: number;
  payoutPreTaxTotal: number;
  agencyFeeTotal: number;
  expenseTotal: number;
  profitKrw: number;
  netTransferTotal: number;
  transfers: RecipientDelta[];
  gone: GoneRecipient[];
  bjs: BjDelta[];
}

/** What the season memory says about the current pass; null parts where nothing applies. */
export interface SeasonRecords {
  /** The paid-marks key of this pass. */
  passKey: string;
  statuses: RecipientStatus[];
  counts: StatusCounts;
  /** Recipient keys whose transfer came back. */
  returned: string[];
  changedAccounts: ChangedAccount[];
  paidNotes: AlreadyPaidNote[];
  currentFinal: SeasonFinal | null;
  changedSinceClose: boolean;
  /** Against the current final. */
  transferDifferences: TransferDifference[];
  /** Against the current final. */
  changeLog: ChangeLogEntry[];
  lastFinal: SeasonFinal | null;
  comparison: SeasonComparison | null;
  /** Null without a baseline. */
  sameConditions: boolean | null;
  /** While the conditions differ from the baseline. */
  baselineDelta: BaselineDelta | null;
  /** The overview's season check list. */
  checks: SettlementCheck[];
}

export type NoArgs = Record<string, never>;

export interface OpenSessionArgs {
  /** YYYY-MM-DD: the making date of documents and marks. */
  today?: string;
  /** Answers after the first carry only what changed in the settlement (SettlementChange); the client puts it in place. */
  changes?: boolean;
}

export interface CloseSessionArgs {
  session: number;
}

export interface PickedFileName {
  name: string;
}

export interface AcceptFilesArgs {
  /** One entry per file, its bytes sent in the same order. */
  files: PickedFileName[];
}

export interface ImportOptionsChange {
  includeRepresentative?: boolean;
  includeUnassigned?: boolean;
  /** Null: every round. */
  rounds?: string[] | null;
  exclude?: string[];
  /** "": the season's enabled platform. */
  platform?: string;
}

export interface MappingChange {
  /** Null: automatic recognition. */
  mapping: ColumnMapping | null;
}

export interface AssignDonationArgs {
  key: string;
  /** Empty removes the assignment. */
  name: string;
}

export interface SetRankArgs {
  round: string;
  name: string;
  /** Empty removes it. */
  rank: string;
}

export interface SetPayoutStateArgs {
  /** The saved PayoutState text, read tolerantly. */
  state: string;
}

export interface PayoutStateChange {
  /** Merged into the season settings. */
  config?: Record<string, unknown>;
  /** Per broadcaster: merged into the rule (starting from the default rule), or null to remove it. */
  rules?: Record<string, Record<string, unknown> | null>;
  /** Whole fields of the PayoutState replaced (enabled, aliases, paid, holds, finals, baseline, answered, …). */
  set?: Record<string, unknown>;
}

export interface PreviewArgs {
  rules?: Record<string, Record<string, unknown>>;
  config?: Record<string, unknown>;
}

export interface RowsArgs {
  /** Null or absent: every row. */
  group?: string | null;
  offset: number;
  limit: number;
}

export interface DonorsArgs {
  group: string;
  offset: number;
  limit: number;
}

export interface PageArgs {
  offset: number;
  limit: number;
}

export interface StatementPageArgs {
  recipient: string;
  /** The broadcaster's own page. */
  broadcaster?: boolean;
}

export interface ExportPackageArgs {
  kind: 'all' | 'final';
  /** The stored document settings (signature, watermark). */
  documentSettings?: Record<string, unknown>;
  hideProfit?: boolean;
}

export interface CrossCheckArgs {
  /** The operator's ledger workbook; its bytes sent beside. */
  ledger: PickedFileName;
}

export interface DetectColumnRolesArgs {
  headers: string[];
}

export interface ReassignColumnArgs {
  mapping: ColumnMapping;
  header: string;
  role: ColumnRole;
}

export interface CleanStateArgs {
  state: string;
}

/** Base64 pieces of a sealed settings file. */
export interface SettingsLayoutArgs {
  salt: string;
  iv: string;
  iterations: number;
  sealed: string;
  madeAt: string;
  workspaces: number;
}

export interface SettingsFileArgs {
  text: string;
}

export interface SealSettingsArgs {
  /** The WorkspaceBundle text. */
  bundle: string;
  password: string;
  /** ISO time written into the file. */
  madeAt: string;
}

export interface OpenSettingsArgs {
  /** The settings file's text. */
  text: string;
  password: string;
}

export interface DateArgs {
  /** YYYY-MM-DD */
  date: string;
}

export interface WorkspacesArgs {
  /** The stored WorkspaceMeta text. */
  meta: string;
  /** The open workspace's PayoutState text. */
  open: string;
}

export interface WorkspaceIdArgs {
  meta: string;
  open: string;
  id: string;
}

export interface AddWorkspaceArgs {
  meta: string;
  open: string;
  name: string;
  nowMs: number;
  /** Base64 of 4 random bytes. */
  random: string;
}

export interface RenameWorkspaceArgs {
  meta: string;
  open: string;
  id: string;
  name: string;
}

export interface BjChannelsArgs {
  meta: string;
  open: string;
  id: string;
  bjName: string;
  /** panda, soop, youtube ids; invalid ones dropped. */
  channels: Record<string, string>;
}

export interface BjAccountArgs {
  meta: string;
  open: string;
  id: string;
  bjName: string;
  account: string;
}

export interface OpenedSession {
  session: number;
}

export type Nothing = Record<string, never>;

export interface FileName {
  name: string;
}

export interface SettlementAnswer {
  /** Null while the payout is off or nothing is computed. */
  result: SettlementResult | null;
  passKey: string;
  /** The PayoutState text after the change, for the workspace store to keep. */
  state?: string;
  /** Numbers the answers of a session opened with `changes`. */
  revision?: number;
}

export interface RowChange {
  /** Place in `rows`. */
  at: number;
  /** The whole row, for a new name in that place. */
  row?: SettlementRow;
  /** The members that changed, for the same name in the same place. */
  set?: Record<string, unknown>;
  /** Members now left out. */
  drop?: string[];
}

export interface RecipientChange {
  /** Place in `recipients`. */
  at: number;
  /** The whole recipient, for a new name. */
  recipient?: Recipient;
  /** The members that changed. */
  set?: Record<string, unknown>;
  /** Members now left out. */
  drop?: string[];
}

export interface CheckChange {
  /** Place in `checks`. */
  at: number;
  check: SettlementCheck;
}

/** What changed in the settlement since the answer of revision `base`. */
export interface SettlementChange {
  /** The revision this change applies to. */
  base: number;
  /** The revision it makes. */
  revision: number;
  rowCount: number;
  /** Only the places that changed. */
  rows: RowChange[];
  recipientCount: number;
  recipients: RecipientChange[];
  checkCount: number;
  /** Whole checks, only in the places that changed. */
  checks: CheckChange[];
  /** Only when it changed. */
  config?: SeasonConfig;
  /** Null: nobody excluded. */
  excluded: string[] | null;
  summary: SettlementSummary;
}

export interface StateTextChange {
  /** The revision of the answer whose state this changes. */
  base: number;
  /** Members of the state text with their new value (null: now left out). */
  set: Record<string, unknown>;
  /** Rules by name with their new value (null: removed). */
  rules: Record<string, unknown>;
}

/** A SettlementAnswer as a session opened with `changes` sends it; the client answers the SettlementAnswer it makes. */
export interface SettlementChangeAnswer {
  /** The whole settlement (the first answer, or after a gap). */
  result?: SettlementResult | null;
  /** Instead of `result`: what changed. */
  change?: SettlementChange;
  passKey: string;
  /** The whole state text. */
  state?: string;
  /** Instead of `state`: what changed. */
  stateChange?: StateTextChange;
  /** With `result`. */
  revision?: number;
}

export interface ImportAnswer {
  file: FileName | null;
  imported: ImportReport | null;
  cards: FileCards | null;
  computed: ImportView | null;
  computeError: string | null;
  problem: UsabilityCheck | null;
  /** The season name the first file's name suggests. */
  fileSeason: string;
  settlement: SettlementAnswer;
}

export interface UsabilityAnswer {
  problem: string | null;
  message: string | null;
}

export interface PreviewAnswer {
  result: SettlementResult | null;
}

export interface RowsPage {
  total: number;
  rows: DonationRow[];
}

export interface DonorsPage {
  total: number;
  donors: DonorTotal[];
}

export interface IssuesPage {
  total: number;
  issues: ImportIssue[];
}

export interface UnassignedPage {
  total: number;
  donations: UnassignedDonation[];
}

export interface SkippedPage {
  total: number;
  rows: SkippedRow[];
}

export interface StatementPage {
  fileName: string;
  html: string;
}

/** The ZIP itself arrives beside it as one Blob, joined in the worker. */
export interface ExportPackageAnswer {
  zipName: string;
  /** Entry names as stored, in order. */
  paths: string[];
}

/** The cross-check workbook's bytes arrive as the call's one blob. */
export interface LedgerCheckAnswer {
  /** The comparison as `moasem crosscheck` prints it (no lines while the mapping is incomplete). */
  check: Record<string, unknown>;
  /** Null while the mapping is incomplete (no workbook then). */
  workbookName: string | null;
  mapping: LedgerMapping;
}

export interface DecodedText {
  text: string;
  encoding: 'utf-16le' | 'utf-16be' | 'utf-8' | 'cp949';
  /** Characters that could not be read, now U+FFFD. */
  replaced: number;
}

export interface StateText {
  state: string;
}

export interface SettingsLayout {
  text: string;
}

export interface WorkspaceEntry {
  id: string;
  name: string;
}

export interface WorkspacesAnswer {
  /** The WorkspaceMeta text to store. */
  meta: string;
  /** The open PayoutState text to store. */
  open: string;
  active: string;
  list: WorkspaceEntry[];
  /** False when the operation was refused. */
  changed: boolean;
}

export interface BundleSummary {
  version: number;
  active: string;
  list: WorkspaceEntry[];
}

export interface StorageKeys {
  payoutState: string;
  workspaces: string;
  presets: string;
  docSettings: string;
  notebook: string;
  vaultKeyPrefix: string;
  vaultDirtyPrefix: string;
  overviewView: string;
  rankWon: string;
  oldPersistFlag: string;
  settleOverview: string;
  join: string;
  loginReturn: string;
  /** Stored as the key followed by accountSeparator and the account id. */
  accountScoped: string[];
  accountSeparator: string;
}

/** Base64 of each piece. */
export interface SettingsParams {
  iterations: number;
  salt: string;
  iv: string;
  sealed: string;
}

/** Won, or counts of 100 won. */
export type DonationUnit = 'won' | 'count';

export interface CalcNetArgs {
  amount: string;
  unit: DonationUnit;
  ratePct: string;
  withholding: boolean;
}

export interface CalcTargetArgs {
  net: string;
  unit: DonationUnit;
  ratePct: string;
  withholding: boolean;
}

export interface CalcSplitArgs {
  total: string;
  ratePct: string;
  feePct: string;
}

export interface CalcTaxArgs {
  mode: 'take33' | 'gross33' | 'addVat' | 'removeVat';
  amount: string;
}

export interface CalcPay {
  /** The amount read from the field (won, or the count). */
  inputKrw: number;
  grossKrw: number;
  shareKrw: number;
  feeKrw: number;
  incomeTaxKrw: number;
  localTaxKrw: number;
  taxKrw: number;
  netKrw: number;
  ratePct: number;
}

export interface CalcTargetAnswer {
  /** The wanted net read from the field. */
  netKrw: number;
  ratePct: number;
  /** Null: no donation reaches it (rate 0, or too large). */
  solution: CalcTargetSolution | null;
}

export interface CalcTargetSolution {
  grossKrw: number;
  /** Counts of 100 won. */
  count?: number;
  check: CalcPay;
  /** How much the check's net is above the wanted net. */
  overKrw: number;
}

export interface CalcSplitAnswer {
  totalKrw: number;
  feePct: number;
  ratePct: number;
  feeKrw: number;
  baseKrw: number;
  crewKrw: number;
  bjKrw: number;
  incomeTaxKrw: number;
  localTaxKrw: number;
  taxKrw: number;
  netKrw: number;
}

export interface CalcTaxAnswer {
  /** The amount read from the field. */
  amountKrw: number;
  /** False: no gross for that net (3.3 % grossed up beyond the cap). */
  solved: boolean;
  /** 3.3 % modes: the amount before tax. */
  grossKrw: number;
  incomeTaxKrw: number;
  localTaxKrw: number;
  netKrw: number;
  /** VAT modes. */
  supplyKrw: number;
  vatKrw: number;
  totalKrw: number;
  /** Removing VAT: supply + VAT is the amount. */
  exact: boolean;
  /** 3.3 % grossed up: how much the net is above the amount; else 0. */
  overKrw: number;
}

export type MoneyView = 'won' | 'unit' | 'pct';

export type NoticeTone = 'plain' | 'warn' | 'danger';

export interface OverviewArgs {
  /** The view stored on the device ("won", "unit", "pct"); anything else reads won. */
  view?: string;
  /** False for 실무자: no expenses, receipt share or profit. */
  canSeeProfit?: boolean;
  /** "이 PC" or "이 브라우저". */
  deviceWord?: string;
  /** The screen still shows last season's leftover lines. */
  carryOver?: boolean;
  /** The ownerless-donation question was answered in this window. */
  unassignedAnswered?: boolean;
}

export type FixKind = 'clearCarryOver' | 'keepCarryOver' | 'scrollConfirm' | 'editQuestion' | 'finalizeSeason' | 'excludeAgain' | 'openDetail' | 'focusPerformer';

export interface CheckFix {
  label: string;
  kind: FixKind;
  /** A question id, or a broadcaster's name. */
  target: string;
  names: string[];
}

export interface OverviewCheckItem {
  type: string;
  label: string;
  name: string;
  text: string;
  tone: NoticeTone;
  fixes: CheckFix[];
}

export interface MoneyFigure {
  label: string;
  value: string;
  hint: string;
  delta: string;
}

export interface MoneyBar {
  payPct: number;
  expensePct: number;
  profitPct: number;
  description: string;
}

export interface MoneyCard {
  form: 'rates' | 'profit' | 'pay';
  title: string;
  intro: string;
  headline: string;
  chip: string;
  headlineDelta: string;
  figures: MoneyFigure[];
  notes: string[];
  bar: MoneyBar | null;
}

export interface BaselineCard {
  text: string;
  canSet: boolean;
  canClear: boolean;
  canRevert: boolean;
}

export interface RoundChip {
  round: string;
  text: string;
  selected: boolean;
}

export interface RoundChips {
  heading: string;
  chips: RoundChip[];
  all: boolean;
}

export interface PerformerChip {
  name: string;
  excluded: boolean;
  tooltip: string;
}

export interface PerformerChips {
  shown: boolean;
  heading: string;
  chips: PerformerChip[];
  sentence: string;
}

export interface BroadcasterLine {
  name: string;
  badges: string[];
  mergedWith: string;
  amount: string;
  amountSub: string;
  base: string;
  extras: string;
  net: string;
  netSub: string;
  company: string;
  delta: string;
  listBadges: string[];
  listLine: string;
  listNote: string;
  /** "비고 · {note}", or empty. */
  listRemark: string;
  /** The agency's place among listBadges; -1 for none. */
  listAgencyAt: number;
  /** The row is paid through that agency (else it is named but not registered). */
  listAgencyVia: boolean;
  negative: boolean;
}

export interface BroadcasterTotals {
  amount: string;
  base: string;
  extras: string;
  net: string;
  company: string;
  /** The net pay of the rows added up, in won. */
  netSum: string;
}

export interface BroadcasterList {
  amountHeader: string;
  netHeader: string;
  companyHeader: string;
  lines: BroadcasterLine[];
  totals: BroadcasterTotals;
}

export interface WithholdingCard {
  heading: string;
  right: string;
  text: string;
}

export interface PayDateCard {
  date: string | null;
  right: string;
  text: string;
  tone: NoticeTone;
}

export interface ConfirmationCard {
  confirmed: boolean;
  right: string;
  text: string;
  justConfirmed: string;
  confirmLabel: string;
  clearQuestion: string;
  lastFinalHeading: string;
  lastFinalLines: string[];
  lastFinalMore: string;
}

/** What the overview shows of the current pass. */
export interface OverviewAnswer {
  /** The view shown (a stored unit view reads won where one unit is one won). */
  view: MoneyView;
  /** "하트로 보기" or "별풍선으로 보기"; null where one unit is one won. */
  unitViewLabel: string | null;
  seasonLabel: string;
  checks: OverviewCheckItem[];
  money: MoneyCard | null;
  /** Rows counted once, and the totals against the summary sheets. */
  banners: string[];
  /** Null while a rate is unset. */
  baseline: BaselineCard | null;
  rounds: RoundChips | null;
  performers: PerformerChips | null;
  broadcasters: BroadcasterList | null;
  withholding: WithholdingCard | null;
  payDate: PayDateCard;
  confirmation: ConfirmationCard | null;
  /** "요약 복사" copies this. */
  summaryText: string;
  /** Statements the bundle prints. */
  statementCount: number;
}

export interface CalendarArgs {
  /** The current UTC time as YYYYMMDDTHHMMSSZ. */
  now: string;
}

export interface CalendarFile {
  fileName: string;
  text: string;
}

export interface CalendarFileAnswer {
  file: CalendarFile | null;
}

export interface BroadcasterTotalsArgs {
  names: string[];
  view?: string;
}

export type LedgerMetricId = 'net' | 'tax' | 'preTax' | 'share' | 'gross' | 'units';

export interface LedgerColumnOption {
  /** 0-based. */
  column: number;
  /** The header, or "{n}번째 칸" when empty. */
  label: string;
}

export interface LedgerMetricChoice {
  metric: LedgerMetricId;
  /** "앱 「{label}」{과/와} 맞출 칸". */
  label: string;
  /** Null: "안 맞춤". */
  column: number | null;
}

/** The cross-check's choice of sheet and columns, as its editor shows it. */
export interface LedgerMapping {
  /** "칸: 이름 「…」 · … · 바꾸기", or "칸 고르기". */
  summary: string;
  /** A name column and at least one metric: the editor starts closed. */
  complete: boolean;
  sheets: string[];
  /** 0-based. */
  sheet: number;
  /** The cells of the header row. */
  columns: LedgerColumnOption[];
  nameColumn: number | null;
  /** Every metric, in recognition order. */
  metrics: LedgerMetricChoice[];
  /** What is missing before anything is compared. */
  problem: string | null;
}

export interface LedgerColumnsChoice {
  name: number | null;
  /** By metric id (LedgerMetricId); a metric left out or null is not compared. */
  metrics: Record<string, number | null>;
}

export interface CrossCheckColumnsArgs {
  /** 0-based; absent: the best guessed sheet. */
  sheet?: number;
  /** Absent: the columns the sheet's headers name. */
  columns?: LedgerColumnsChoice;
}

export interface RecipientArgs {
  /** The recipient key: "엔터 · {name}" for an agency, else the name. */
  recipient: string;
}

export interface HoldArgs {
  recipient: string;
  /** Null releases the hold. */
  reason: HoldReason | null;
}

export type HoldReason = '계좌 확인 중' | '예금주 다름' | '세금 정보 없음' | '기타';

export interface BjNameArgs {
  /** The settlement row's name. */
  name: string;
}

export type BadgeTone = 'plain' | 'ok' | 'warn' | 'bad' | 'muted';

export interface TransferBadge {
  text: string;
  tone: BadgeTone;
}

export interface TransferListRow {
  key: string;
  name: string;
  kind: 'individual' | 'agency';
  transferKrw: number;
  transferText: string;
  status: 'none' | 'returned' | 'done' | 'changed';
  holdReason: string | null;
  badges: TransferBadge[];
  line: string;
  /** The account differs from the one the money last went to. */
  accountNote: string | null;
  baselineText: string | null;
  /** The label, when the action is allowed. */
  returnedAction: string | null;
  holdAction: string | null;
  paidAction: string | null;
}

/** Over recipients with a positive transfer not on hold. */
export interface TransferProgress {
  allDone: boolean;
  text: string;
  done: number;
  total: number;
  remainingKrw: number;
  /** The text before the remaining amount (the whole text when all are done). */
  beforeRemaining: string;
  /** The remaining amount in won; empty when all are done. */
  remainingText: string;
  /** The text after it. */
  afterRemaining: string;
  retransferLink: boolean;
}

export interface TransferListView {
  heading: string;
  totalText: string;
  totalKrw: number;
  emptyText: string | null;
  /** Present whenever recipients exist (the accounts link follows); empty when none is missing. */
  missingAccounts: string | null;
  holdNote: string | null;
  progress: TransferProgress | null;
  goneNote: string | null;
  returnedCount: number;
  rows: TransferListRow[];
}

export type StepKind = 'add' | 'subtract' | 'result' | 'final';

export interface ExplanationStep {
  label: string;
  note: string;
  value: string;
  kind: StepKind;
  amountKrw: number;
}

export interface TransferExplanation {
  key: string;
  name: string;
  kind: 'individual' | 'agency';
  title: string;
  beside: string;
  transferKrw: number;
  amountText: string;
  holdText: string | null;
  reason: string;
  steps: ExplanationStep[];
  /** The steps are just the final line: show this instead. */
  onlyNote: string | null;
  footer: string;
}

export interface DetailLine {
  label: string;
  value: string;
  tone: 'plain' | 'item' | 'sub' | 'total';
  negative: boolean;
}

export interface DetailRounds {
  headers: string[];
  rows: string[][];
  notes: string[];
}

export interface MergedName {
  name: string;
  status: string;
}

export interface BjDetail {
  name: string;
  season: string;
  /** 1-based, in settlement-row order. */
  position: number;
  count: number;
  previous: string | null;
  next: string | null;
  representative: boolean;
  unassigned: boolean;
  mcOnly: boolean;
  viaAgency: boolean;
  payee: string;
  netPay: number;
  netPayText: string;
  reason: string;
  unitWord: string;
  ratePlaceholder: string;
  rateHelp: string | null;
  agencyFeePlaceholder: string;
  agencyFeeHelp: string;
  taxModeLabel: string;
  taxHelp: string | null;
  ownTaxMode: boolean;
  ownRateOrTax: boolean;
  calculation: DetailLine[];
  calculationNote: string | null;
  company: DetailLine[];
  rounds: DetailRounds | null;
  skippedAlias: string | null;
  skippedAliasName: string | null;
  samePersonAllowed: boolean;
  samePersonChoices: string[];
  mergedNames: MergedName[];
  mergedTotal: string | null;
  agencyAccount: string | null;
  autoNotes: string | null;
  /** The broadcaster page can be saved. */
  bjPage: boolean;
}

/** The workbook's bytes arrive as the call's one blob. */
export interface RetransferAnswer {
  /** Null when no transfer came back (no bytes then). */
  fileName: string | null;
  count: number;
  /** What to show once saved. */
  message: string | null;
}

export interface FixedCost {
  id: string;
  name: string;
  monthlyKrw: number;
}

export type StaffKind = 'salary' | 'hourly' | 'freelance';

export interface StaffMember {
  id: string;
  name: string;
  kind: StaffKind;
  monthlyKrw: number;
  nontaxKrw: number;
  hourlyKrw: number;
  /** 0–168, one decimal. */
  weeklyHours: number;
}

export interface OtherIncome {
  id: string;
  name: string;
  amountKrw: number;
  every: 'month' | 'once';
  /** YYYY-MM-DD, for once only. */
  on?: string;
}

/** The crew's business figures, as stored in the workspace list. */
export interface CompanyRecord {
  fixed: FixedCost[];
  /** Workspace id + NUL + season name → YYYY-MM-DD. */
  starts: Record<string, string>;
  staff?: StaffMember[];
  injuryPct?: number;
  income?: OtherIncome[];
}

export interface CompanyRecordArgs {
  meta: string;
  open: string;
  /** Read tolerantly; a record with nothing in it is removed. */
  company: CompanyRecord | null;
}

export interface AnalysisArgs {
  /** The stored WorkspaceMeta text: the other workspaces' states and the company record. */
  meta: string;
}

export interface AnalysisSeason {
  workspaceId: string;
  workspace: string;
  season: string;
  /** Confirmation date. */
  on: string;
  platformLabel: string;
  /** Null for finals written before summaries. */
  summary: FinalSummary | null;
  /** Percent, one decimal. */
  margin: number | null;
  /** Against the previous margin of the workspace. */
  marginDelta: number | null;
  /** The profit as the chart labels it (억, 만, 원). */
  compact: string;
}

export interface ChannelTotal {
  /** Empty for the company total. */
  workspaceId: string;
  workspace: string;
  channels: number;
  seasons: number;
  revenueGrossKrw: number;
  companyReceiptKrw: number;
  profitKrw: number;
  margin: number | null;
}

/** One person's monthly cost to the company (2026 rates). */
export interface StaffCost {
  id: string;
  wageKrw: number;
  paidRestKrw: number;
  insured: boolean;
  pensionKrw: number;
  healthKrw: number;
  careKrw: number;
  employmentKrw: number;
  injuryKrw: number;
  severanceKrw: number;
  costKrw: number;
  notes: string[];
}

export interface FirstSeason {
  workspaceId: string;
  workspace: string;
  season: string;
  on: string;
  /** Its key in the company record's starts. */
  key: string;
  /** Empty: none. */
  start: string;
}

export interface OperatingProfit {
  coveredDays: number;
  /** One decimal. */
  months: number;
  staffMonthlyKrw: number;
  monthlyFixedKrw: number;
  fixedKrw: number;
  profitKrw: number;
  monthlyIncomeKrw: number;
  onceIncomeKrw: number;
  incomeKrw: number;
  operatingKrw: number;
  firstSeasons: FirstSeason[];
  /** First seasons with a profit but no start: "{workspace} {season}" (several workspaces) or "{season}". */
  missing: string[];
}

export interface AnalysisComparison {
  season: string;
  on: string;
  rows: SeasonCompareRow[];
  up: number;
  down: number;
  added: number;
  gone: number;
  diffTotal: number;
}

export interface GroupShare {
  name: string;
  units: number;
  krw: number;
  /** Of the total, one decimal. */
  sharePct: number;
  /** Against the largest group, 0–1. */
  barRatio: number;
  donors: number;
  /** Empty with one donor. */
  topDonor: string;
  topDonorPct: number;
  leansOnOne: boolean;
}

export interface DonationShare {
  totalUnits: number;
  donors: number;
  top10Pct: number;
  multiGroupDonors: number;
  groups: GroupShare[];
  outsideUnits: number;
  outsideKrw: number;
}

export interface TopDonor {
  donor: string;
  group: string;
  units: number;
  /** Of its group. */
  sharePct: number;
}

export interface IssueCounts {
  negative: number;
  corrected: number;
  unassigned: number;
  duplicate: number;
}

/** What the 고급 분석 tab shows, over the same state as the settlement tab. */
export interface AnalysisAnswer {
  seasons: AnalysisSeason[];
  channels: ChannelTotal[];
  /** 회사 전체. */
  total: ChannelTotal;
  /** As stored (cleaned). */
  company: CompanyRecord | null;
  /** In the order of company.staff. */
  staffCosts: StaffCost[];
  operating: OperatingProfit;
  /** The payout is on and a file is computed. */
  comparable: boolean;
  comparison: AnalysisComparison | null;
  /** Null without a computed file. */
  donations: DonationShare | null;
  topDonors: TopDonor[];
  /** 후원 금액 or 후원하트. */
  amountLabel: string;
  issueCounts: IssueCounts | null;
}

export interface AccountPasteArgs {
  /** The block as pasted. */
  text: string;
}

export type PasteStatus = 'new' | 'changed' | 'same' | 'notFound' | 'unreadable';

export interface PastedLine {
  /** 1-based, as pasted. */
  line: number;
  name: string;
  /** The matched recipient's name. */
  target: string | null;
  agency: boolean;
  status: PasteStatus;
  /** 새로 넣기, 바꾸기, … */
  label: string;
  /** Standard account text (as written when unreadable). */
  account: string;
  bizNo: string;
  /** The recipient's account now. */
  current: string;
  /** Account warnings of a readable account. */
  issues: string[];
}

export interface PasteCount {
  status: PasteStatus;
  label: string;
  count: number;
}

export interface AccountPasteReading {
  lines: PastedLine[];
  /** Non-zero counts, in the order new, changed, same, notFound, unreadable. */
  counts: PasteCount[];
  /** Recipients the block would change. */
  writes: number;
}

export interface AccountPasteApplied {
  applied: number;
  /** With the state written. */
  settlement: SettlementAnswer;
}

export interface PrintTarget {
  kind: 'bj' | 'agency' | 'statements' | 'all';
  /** bj: the settlement row; agency: the agency recipient. */
  name?: string;
}

export interface PrintDocumentArgs {
  target: PrintTarget;
  /** The stored document settings. */
  documentSettings?: Record<string, unknown>;
  hideProfit?: boolean;
}

export interface PrintDocumentAnswer {
  /** A self-contained document, one printed sheet per page. */
  html: string;
  /** The page titles in print order. */
  titles: string[];
}

export interface PackagePlan {
  /** "BJ별 지급 명세 3개", "담당자 보고용", … in package order. */
  parts: string[];
  fileCount: number;
  tooltip: string;
  zipName: string;
}

export interface OfficeAmountArgs {
  amount: string;
}

export interface KoreanAmountForms {
  contract: string;
  plain: string;
  daeja: string;
  short: string;
}

export interface KoreanAmountAnswer {
  /** Digits only, no leading zeros, at most 16. */
  digits: string;
  grouped: string;
  /** Null for an empty field. */
  forms: KoreanAmountForms | null;
}

export type CountBasis = 'withSpaces' | 'noSpaces' | 'bytes';

export interface CountCharactersArgs {
  text: string;
  limit: string;
  basis: CountBasis;
}

export interface CountLimitAnswer {
  limit: number;
  count: number;
  left: number;
  over: boolean;
  /** "{k}자 남았어요 · {count} / {limit}" or "… 넘었어요 · …" */
  text: string;
}

export interface CharacterCountAnswer {
  withSpaces: number;
  noSpaces: number;
  lines: number;
  words: number;
  utf8: number;
  euckr: number;
  limit: CountLimitAnswer | null;
}

export interface BusinessNumberArgs {
  number: string;
}

export interface BusinessNumberAnswer {
  state: 'empty' | 'notDigits' | 'tooShort' | 'tooLong' | 'badCheck' | 'valid';
  message: string;
  /** The quote form's wording. */
  warning: string;
  formatted: string;
  kind: string;
}

export interface DaysBetweenArgs {
  start: string;
  end: string;
  countFirstDay: boolean;
}

export interface DaysBetweenAnswer {
  valid: boolean;
  days: number;
  weeks: number;
  restDays: number;
  weekdays: number;
}

export interface DateOffsetArgs {
  from: string;
  days: string;
  direction: 'after' | 'before';
  today: string;
}

export interface DateOffsetAnswer {
  days: number;
  /** Null for a date outside 1000–9999. */
  date: string | null;
  longText: string;
  dday: string;
}

export interface DatePeriodArgs {
  start: string;
  reference: string;
}

export interface DatePeriodAnswer {
  problem: string | null;
  years: number;
  months: number;
  days: number;
  totalDays: number;
}

export interface MonthBounds {
  first: string;
  last: string;
}

export type TaxBatchBasis = 'gross' | 'net';

export interface TaxBatchArgs {
  text: string;
  basis: TaxBatchBasis;
  today: string;
}

export interface TaxBatchLine {
  line: number;
  name: string;
  account: string;
  grossKrw: number;
  incomeTaxKrw: number;
  localTaxKrw: number;
  netKrw: number;
}

export interface TaxBatchAnswer {
  lines: TaxBatchLine[];
  grossKrw: number;
  incomeTaxKrw: number;
  localTaxKrw: number;
  netKrw: number;
  zeroCount: number;
  anyAccount: boolean;
  leftOutHeading: string;
  leftOut: string[];
  /** "{M}월 정산" */
  title: string;
  transferLead: string;
  transferNotes: string[];
}

export interface TaxBatchFileArgs {
  text: string;
  basis: TaxBatchBasis;
  today: string;
  kind: 'workbook' | 'csv' | 'transfer';
}

export interface OfficeFile {
  fileName: string;
  /** The file's MIME type; the bytes come beside. */
  type: string;
}

export interface BulkTransferArgs {
  text: string;
  title: string;
  today: string;
}

export interface BulkTransferEntry {
  line: number;
  name: string;
  bank: string;
  number: string;
  holder: string;
  /** "계좌 없음" or the unread account text, across the three account columns. */
  accountCell: string | null;
  amountKrw: number;
}

export interface BulkTransferAnswer {
  entries: BulkTransferEntry[];
  totalKrw: number;
  noAccount: number;
  zeroCount: number;
  /** The no-account and zero-line counts joined by " · "; empty when neither. */
  summary: string;
  notesHeading: string;
  notes: string[];
  defaultTitle: string;
  titleLength: number;
  /** What the receivers' statements show. */
  memo: string;
}

export interface BulkTransferFileArgs {
  text: string;
  title: string;
  senderMemo: string;
  today: string;
}

export interface SlipAdjustmentArgs {
  label: string;
  sign: 'minus' | 'plus';
  amount: string;
}

export interface PaymentSlipArgs {
  total: string;
  feePct: string;
  ratePct: string;
  withholding: boolean;
  adjustments: SlipAdjustmentArgs[];
  payeeName: string;
  account: string;
  start: string;
  end: string;
  payDate: string;
  /** Null: derived from the pay date. */
  number: string | null;
  payerName: string;
  payerCeo: string;
  payerTel: string;
  memo: string;
}

export interface PaymentSlipAnswer {
  totalKrw: number;
  feeKrw: number;
  baseKrw: number;
  preTaxKrw: number;
  incomeTaxKrw: number;
  localTaxKrw: number;
  afterTaxKrw: number;
  payKrw: number;
  derivedNumber: string;
  periodProblem: string | null;
  html: string;
}

export interface QuoteItemArgs {
  name: string;
  standard: string;
  qty: string;
  price: string;
}

export interface QuoteArgs {
  kind: 'quote' | 'statement';
  /** Null: derived from kind and date. */
  number: string | null;
  date: string;
  vat: 'separate' | 'included' | 'exempt';
  supplierName: string;
  supplierCeo: string;
  supplierBizno: string;
  supplierAddr: string;
  supplierTel: string;
  clientName: string;
  clientPerson: string;
  items: QuoteItemArgs[];
  note: string;
}

export interface QuoteLineAnswer {
  /** "50,000" */
  amountText: string;
}

export interface QuoteAnswer {
  derivedNumber: string;
  lines: QuoteLineAnswer[];
  supplyText: string;
  vatText: string;
  totalText: string;
  hasTotal: boolean;
  biznoWarning: string;
  html: string;
}

export interface PlanSeasonArgs {
  /** The stored or edited plan; anything else reads as the defaults. */
  state: unknown;
}

export interface PlannerSource {
  id: string;
  label: string;
  unitKrw: number;
  count: number;
  receivePct: number;
  withheld: boolean;
  note?: string;
}

export interface PlannerCost {
  id: string;
  label: string;
  krw: number;
}

export interface SeasonPlanState {
  days: number;
  episodes: number;
  perEpisodeKrw: number;
  sources: PlannerSource[];
  costs: PlannerCost[];
}

export interface PlannedSource {
  id: string;
  label: string;
  grossKrw: number;
  receivedKrw: number;
  feeKrw: number;
  /** The received rate to one decimal. */
  rateText: string;
}

export interface KeptOf100k {
  id: string;
  label: string;
  keptKrw: number;
}

export interface PlannerBar {
  fromKrw: number;
  toKrw: number;
}

export interface SeasonOutlook {
  sources: PlannedSource[];
  grossKrw: number;
  receivedKrw: number;
  feeKrw: number;
  withholdingKrw: number;
  costsKrw: number;
  episodeCostsKrw: number;
  netKrw: number;
  perEpisodeKrw: number | null;
  perDayKrw: number | null;
  ranking: KeptOf100k[];
  /** Index into sources. */
  largestFee: number | null;
  breakEvenKrw: number | null;
  breakEvenPerEpisodeKrw: number | null;
  /** What the gross still lacks of the break-even; 0 once reached. */
  breakEvenShortKrw: number | null;
  scaleFromKrw: number;
  scaleToKrw: number;
  /** 후원, 수수료, 3.3%, 비용, 순수익. */
  bars: PlannerBar[];
}

export interface PlanSeasonAnswer {
  state: SeasonPlanState;
  outlook: SeasonOutlook;
}

export interface ShowcaseLine {
  label: string;
  value: string;
}

export interface ShowcaseCard {
  /** The tool's id. */
  id: string;
  /** Begins "예시: ". */
  example: string;
  lines: ShowcaseLine[];
  /** The quote's seal mark. */
  stamp: string | null;
}

export interface ToolShowcaseAnswer {
  /** Net, target, tax, quote, PDF, Korean amount. */
  cards: ShowcaseCard[];
}

/** Which tool reads the file: its own refusals and notes. */
export type ToolFilePurpose = 'convert' | 'repair' | 'merge';

export interface ReadToolFileArgs {
  name: string;
  purpose: ToolFilePurpose;
}

export interface ToolFileArgs {
  name: string;
}

export interface ToolSheet {
  name: string;
  rowCount: number;
  /** The first 5 rows. */
  preview: string[][];
}

export interface ToolFileAnswer {
  kind: 'csv' | 'workbook';
  /** The line shown under the file's name. */
  meta: string;
  /** CSV only, else empty. */
  encodingLabel: string;
  delimiterLabel: string;
  /** UTF-8 with a byte-order mark: spreadsheet programs read it already. */
  hasBom: boolean;
  /** Characters no encoding could read. */
  replaced: number;
  sheets: ToolSheet[];
}

export interface WorkbookToCsvArgs {
  name: string;
  /** Index of the sheet; null: every sheet, in a ZIP. */
  sheet: number | null;
  byteOrderMark: boolean;
}

export interface ToolOutput {
  fileName: string;
  /** Files inside a ZIP; 1 otherwise. */
  count: number;
  /** The type of the bytes beside the answer. */
  mime: string;
}

export interface MergeToolFile {
  name: string;
  /** Index of the sheet used of a workbook (0 for a CSV). */
  sheet: number;
}

export interface MergeTablesArgs {
  /** In order; the bytes of each beside, in the same order. */
  files: MergeToolFile[];
  mode: 'oneSheet' | 'sheetPerFile';
  headers: boolean;
  fileNames: boolean;
  /** False: only the summary and preview. */
  write: boolean;
}

export interface MergeTablesAnswer {
  summary: string;
  rows: number;
  /** The first 5 rows. */
  preview: string[][];
  fileName: string;
  mime: string;
}

export interface PageListArgs {
  text: string;
  pageCount: number;
}

export interface PageListAnswer {
  pages: number[];
  error: string | null;
}

export interface FitImageArgs {
  width: number;
  height: number;
  mode: 'longSide' | 'percent' | 'original';
  /** The px or percent field as typed. */
  value: string;
  enlarge: boolean;
}

export interface FitImageAnswer {
  width: number;
  height: number;
  /** The size field is not above 0. */
  error: string | null;
}

export interface PhotoPageArgs {
  width: number;
  height: number;
  a4: boolean;
}

export interface PhotoPageAnswer {
  pageWidth: number;
  pageHeight: number;
  x: number;
  y: number;
  width: number;
  height: number;
}

export interface TeamParts {
  /** The WorkspaceBundle every member opens, owner-only values removed. */
  team: string;
  /** The owner-only text; null (staff) when merging without it. */
  owner: string | null;
}

export interface BankEntry {
  name: string;
  /** The three-digit transfer code. */
  code: string;
}

export interface BankTable {
  banks: BankEntry[];
}

export interface AccountFields {
  bank: string;
  number: string;
  holder: string;
}

export interface AccountFormsArgs {
  texts: string[];
}

export interface AccountForm {
  /** As asked. */
  text: string;
  /** The editor's fields; empty for an old one-line account. The bank under its table name. */
  fields: AccountFields;
  oldOneLine: boolean;
  /** "{bank} ···{last 4}", "적어 둔 계좌", "{bank} · 번호 없음" or "". */
  short: string;
  full: string;
}

export interface AccountFormsAnswer {
  /** One per text, in order. */
  forms: AccountForm[];
}

export interface AccountEditorArgs {
  /** The account text the editor opened with. */
  stored: string;
  fields: AccountFields;
  /** The number field was left since it was last typed in. */
  numberLeft: boolean;
}

export interface AccountHint {
  text: string;
  warning: boolean;
}

export interface AccountEditorAnswer {
  /** The account text the fields write. */
  text: string;
  hint: AccountHint | null;
}

export interface SessionOperations {
  /** Reads and merges the picked files (bytes beside), then computes */
  acceptFiles: { args: AcceptFilesArgs; answer: ImportAnswer };
  /** Lets the files go */
  forgetFile: { args: NoArgs; answer: ImportAnswer };
  /** Changes the parse options; the file is not sent again */
  setImportOptions: { args: ImportOptionsChange; answer: ImportAnswer };
  /** Sets or removes the column mapping override */
  setMapping: { args: MappingChange; answer: ImportAnswer };
  /** Gives an ownerless donation to a broadcaster */
  assignDonation: { args: AssignDonationArgs; answer: ImportAnswer };
  /** Records a broadcaster's rank in a round, typed by hand */
  setRank: { args: SetRankArgs; answer: SettlementAnswer };
  /** Replaces the workspace's PayoutState */
  setPayoutState: { args: SetPayoutStateArgs; answer: SettlementAnswer };
  /** Changes parts of the PayoutState */
  changePayoutState: { args: PayoutStateChange; answer: SettlementAnswer };
  /** The current settlement */
  settle: { args: NoArgs; answer: SettlementAnswer };
  /** The whole settlement and state, after which changes start again */
  settlementInFull: { args: NoArgs; answer: SettlementAnswer };
  /** The settlement rule and config patches would give; nothing kept */
  previewPayout: { args: PreviewArgs; answer: PreviewAnswer };
  /** A page of the kept donation rows, of one group or all */
  rows: { args: RowsArgs; answer: RowsPage };
  /** A page of one group's donors */
  donors: { args: DonorsArgs; answer: DonorsPage };
  /** A page of the import's issues */
  issues: { args: PageArgs; answer: IssuesPage };
  /** A page of the lines the import skipped */
  skippedRows: { args: PageArgs; answer: SkippedPage };
  /** A page of the ownerless donations, with their assignments */
  unassigned: { args: PageArgs; answer: UnassignedPage };
  /** Why no output files can be made, or null problem */
  usability: { args: NoArgs; answer: UsabilityAnswer };
  /** The season memory of the current pass */
  seasonRecords: { args: NoArgs; answer: SeasonRecords };
  /** One statement page (agency, or a broadcaster's own) */
  statementPage: { args: StatementPageArgs; answer: StatementPage };
  /** The export ZIP as one Blob, with progress; cancellable */
  exportPackage: { args: ExportPackageArgs; answer: ExportPackageAnswer };
  /** Compares the operator's ledger (bytes beside) with the settlement */
  crossCheck: { args: CrossCheckArgs; answer: LedgerCheckAnswer };
  /** Switches the workspace to a platform's own settings */
  choosePlatform: { args: ChoosePlatformArgs; answer: PlatformAnswer };
  /** The season default rate for the named broadcasters */
  applyDefaultRate: { args: DefaultRateArgs; answer: SettlementAnswer };
  /** Sets the deduction of one donation source */
  setSourceDeduction: { args: SourceDeductionArgs; answer: SettlementAnswer };
  /** Last season's leftover supports, deductions and expenses, if any */
  carryOver: { args: NoArgs; answer: CarryOverAnswer };
  /** Empties the leftover lines and takes the file's season name */
  clearForNewSeason: { args: NoArgs; answer: SettlementAnswer };
  /** Sources with their fee rules and ownerless donations in won */
  screenFacts: { args: NoArgs; answer: ScreenFacts };
  /** What the overview shows: checks, money, cards, the summary text */
  overview: { args: OverviewArgs; answer: OverviewAnswer };
  /** The broadcaster table's totals over the named rows */
  overviewTotals: { args: BroadcasterTotalsArgs; answer: BroadcasterTotals };
  /** Stores the season final of this pass (replacing an earlier one) */
  finalizeSeason: { args: NoArgs; answer: SettlementAnswer };
  /** Removes the season final of this pass */
  clearFinal: { args: NoArgs; answer: SettlementAnswer };
  /** Keeps today's settings and rules as the baseline */
  setBaselineNow: { args: NoArgs; answer: SettlementAnswer };
  /** Back to the baseline's conditions, keeping accounts and the season */
  revertBaseline: { args: NoArgs; answer: SettlementAnswer };
  /** Forgets the baseline */
  clearBaseline: { args: NoArgs; answer: SettlementAnswer };
  /** The pay-date calendar file (null without a pay date) */
  payDateCalendar: { args: CalendarArgs; answer: CalendarFileAnswer };
  /** The kept ledger compared again under another sheet or columns */
  crossCheckColumns: { args: CrossCheckColumnsArgs; answer: LedgerCheckAnswer };
  /** The transfer list: each recipient's badges, line and allowed actions */
  transferList: { args: NoArgs; answer: TransferListView };
  /** Marks a transfer sent today at its amount, or removes the mark */
  togglePaidMark: { args: RecipientArgs; answer: SettlementAnswer };
  /** Marks a sent transfer as come back, or clears that */
  toggleReturnedMark: { args: RecipientArgs; answer: SettlementAnswer };
  /** Holds a transfer for one of the hold reasons, or releases it (null) */
  setHold: { args: HoldArgs; answer: SettlementAnswer };
  /** How one recipient's transfer is made up, step by step */
  transferExplanation: { args: RecipientArgs; answer: TransferExplanation };
  /** What the broadcaster detail sheet shows about one settlement row */
  bjDetail: { args: BjNameArgs; answer: BjDetail };
  /** The workbook (bytes beside) of only the transfers that came back, or null */
  retransferFile: { args: NoArgs; answer: RetransferAnswer };
  /** Confirmed seasons of every workspace, company costs, this file's donations */
  analysis: { args: AnalysisArgs; answer: AnalysisAnswer };
  /** A pasted block of accounts, matched; nothing kept */
  readAccountPaste: { args: AccountPasteArgs; answer: AccountPasteReading };
  /** Writes the new and changed accounts of a pasted block */
  applyAccountPaste: { args: AccountPasteArgs; answer: AccountPasteApplied };
  /** One print target laid out as a printable HTML document */
  printDocument: { args: PrintDocumentArgs; answer: PrintDocumentAnswer };
  /** What the export package holds, as the export bar describes it */
  packagePlan: { args: NoArgs; answer: PackagePlan };
  /** The banks the account editors offer, in the table's order */
  bankTable: { args: NoArgs; answer: BankTable };
  /** Account texts as the editors show them: fields, forms */
  accountForms: { args: AccountFormsArgs; answer: AccountFormsAnswer };
  /** The account text of the editor's fields and its hint */
  accountEditor: { args: AccountEditorArgs; answer: AccountEditorAnswer };
}

export interface EngineOperations {
  /** Opens a session; several may be open at once */
  openSession: { args: OpenSessionArgs; answer: OpenedSession };
  /** Closes a session and frees its memory */
  closeSession: { args: CloseSessionArgs; answer: Nothing };
  /** The column roles of a header line */
  detectColumnRoles: { args: DetectColumnRolesArgs; answer: ColumnMapping };
  /** One header given a role in the editor */
  reassignColumn: { args: ReassignColumnArgs; answer: ColumnMapping };
  /** A saved PayoutState text read tolerantly, written clean */
  cleanState: { args: CleanStateArgs; answer: StateText };
  /** The one file beside decoded as a donation file's text */
  decodeDonationText: { args: NoArgs; answer: DecodedText };
  /** A settings file's text from its sealed pieces */
  settingsFileLayout: { args: SettingsLayoutArgs; answer: SettingsLayout };
  /** The sealed pieces of a settings file */
  parseSettingsFile: { args: SettingsFileArgs; answer: SettingsParams };
  /** The opened bundle text, checked */
  openedSettingsPayload: { args: SettingsFileArgs; answer: SettingsLayout };
  /** 정산설정_{date}.json */
  settingsFileName: { args: DateArgs; answer: SettingsLayout };
  /** The default PayoutState text */
  defaultState: { args: NoArgs; answer: StateText };
  /** The stored meta and open state, cleaned */
  readWorkspaces: { args: WorkspacesArgs; answer: WorkspacesAnswer };
  /** Opens another workspace */
  switchWorkspace: { args: WorkspaceIdArgs; answer: WorkspacesAnswer };
  /** Adds a workspace and opens it */
  addWorkspace: { args: AddWorkspaceArgs; answer: WorkspacesAnswer };
  /** Renames a workspace */
  renameWorkspace: { args: RenameWorkspaceArgs; answer: WorkspacesAnswer };
  /** Removes a workspace (never the only one) */
  removeWorkspace: { args: WorkspaceIdArgs; answer: WorkspacesAnswer };
  /** A BJ's channel ids in any workspace */
  setBjChannelsIn: { args: BjChannelsArgs; answer: WorkspacesAnswer };
  /** A BJ's account in any workspace */
  setBjAccountIn: { args: BjAccountArgs; answer: WorkspacesAnswer };
  /** Every workspace as one WorkspaceBundle text */
  buildBundle: { args: WorkspacesArgs; answer: SettingsLayout };
  /** A bundle read strictly (bundle-unreadable, bundle-version) */
  readBundle: { args: SettingsFileArgs; answer: BundleSummary };
  /** The workspaces a bundle holds, read strictly */
  applyBundle: { args: SettingsFileArgs; answer: WorkspacesAnswer };
  /** The keys the workspace store keeps its records under */
  storageKeys: { args: NoArgs; answer: StorageKeys };
  /** The built-in platform presets, in order */
  platformPresets: { args: NoArgs; answer: PlatformPresets };
  /** Take-home pay of a donation after the rate share and 3.3 % */
  calculateNet: { args: CalcNetArgs; answer: CalcPay };
  /** The smallest donation that nets a wanted amount */
  calculateTarget: { args: CalcTargetArgs; answer: CalcTargetAnswer };
  /** A total split between crew and broadcaster, 3.3 % withheld */
  calculateSplit: { args: CalcSplitArgs; answer: CalcSplitAnswer };
  /** 3.3 % taken off or grossed up; VAT added or taken out */
  calculateTax: { args: CalcTaxArgs; answer: CalcTaxAnswer };
  /** An amount in Korean words: contract, reading, 갖은자, 만 units */
  officeKoreanAmount: { args: OfficeAmountArgs; answer: KoreanAmountAnswer };
  /** Characters, lines, words and bytes, and a limit */
  officeCountCharacters: { args: CountCharactersArgs; answer: CharacterCountAnswer };
  /** A business registration number's check digit and kind */
  officeBusinessNumber: { args: BusinessNumberArgs; answer: BusinessNumberAnswer };
  /** Days and weekdays between two dates */
  officeDaysBetween: { args: DaysBetweenArgs; answer: DaysBetweenAnswer };
  /** The date some days after or before another */
  officeDateOffset: { args: DateOffsetArgs; answer: DateOffsetAnswer };
  /** Years, months and days from a date to a reference date */
  officeDatePeriod: { args: DatePeriodArgs; answer: DatePeriodAnswer };
  /** The first and last day of a date's month */
  officeMonthBounds: { args: DateArgs; answer: MonthBounds };
  /** 3.3 % for a pasted list of names and amounts */
  officeTaxBatch: { args: TaxBatchArgs; answer: TaxBatchAnswer };
  /** The 3.3 % list as a workbook, CSV or bulk-transfer file (bytes) */
  officeTaxBatchFile: { args: TaxBatchFileArgs; answer: OfficeFile };
  /** A pasted transfer list read and checked */
  officeBulkTransfer: { args: BulkTransferArgs; answer: BulkTransferAnswer };
  /** The bulk-transfer workbook of a pasted list (bytes) */
  officeBulkTransferFile: { args: BulkTransferFileArgs; answer: OfficeFile };
  /** A streamer payment slip: its figures and its document */
  officePaymentSlip: { args: PaymentSlipArgs; answer: PaymentSlipAnswer };
  /** A quote or transaction statement: line amounts, totals and its document */
  officeQuote: { args: QuoteArgs; answer: QuoteAnswer };
  /** The season profit planner: the plan read tolerantly and its outlook */
  planSeason: { args: PlanSeasonArgs; answer: PlanSeasonAnswer };
  /** The free tools' example cards of the landing page, worked out */
  toolShowcase: { args: NoArgs; answer: ToolShowcaseAnswer };
  /** A CSV or workbook read for a file tool: kind, meta, sheets */
  readToolFile: { args: ReadToolFileArgs; answer: ToolFileAnswer };
  /** A CSV file as a one-sheet workbook (bytes beside the answer) */
  csvToWorkbook: { args: ToolFileArgs; answer: ToolOutput };
  /** One sheet as CSV, or every sheet as CSV files in a ZIP */
  workbookToCsv: { args: WorkbookToCsvArgs; answer: ToolOutput };
  /** A CSV's text saved again as UTF-8 with a byte-order mark */
  repairCsv: { args: ToolFileArgs; answer: ToolOutput };
  /** Workbooks and CSV files merged into one sheet or one per file */
  mergeTables: { args: MergeTablesArgs; answer: MergeTablesAnswer };
  /** The pages a typed page list names, or why it cannot be read */
  parsePageList: { args: PageListArgs; answer: PageListAnswer };
  /** The size an image is scaled to */
  fitImageSize: { args: FitImageArgs; answer: FitImageAnswer };
  /** Where an image sits on its own PDF page */
  photoPage: { args: PhotoPageArgs; answer: PhotoPageAnswer };
  /** The crew's costs and side income, stored in the workspace list */
  setCompanyRecord: { args: CompanyRecordArgs; answer: WorkspacesAnswer };
  /** A WorkspaceBundle as the team text and the owner-only text */
  splitTeamBundle: { args: SettingsFileArgs; answer: TeamParts };
  /** The store of a member: the team text with the owner-only text, if any */
  mergeTeamBundle: { args: TeamParts; answer: SettingsLayout };
  /** A WorkspaceBundle text sealed with a password: the file's text */
  sealSettings: { args: SealSettingsArgs; answer: SettingsLayout };
  /** The bundle text of a settings file (wrong-password, file-unreadable) */
  openSettings: { args: OpenSettingsArgs; answer: SettingsLayout };
}

export type SessionOperationName = keyof SessionOperations;
export type EngineOperationName = keyof EngineOperations;

/** Per session operation, where its answer holds SettlementAnswers ("" for the answer itself). */
export const settlementAnswerPaths: Partial<Record<SessionOperationName, readonly string[]>> = {
  acceptFiles: ['settlement'],
  forgetFile: ['settlement'],
  setImportOptions: ['settlement'],
  setMapping: ['settlement'],
  assignDonation: ['settlement'],
  setRank: [''],
  setPayoutState: [''],
  changePayoutState: [''],
  settle: [''],
  settlementInFull: [''],
  choosePlatform: ['imported.settlement'],
  applyDefaultRate: [''],
  setSourceDeduction: [''],
  clearForNewSeason: [''],
  finalizeSeason: [''],
  clearFinal: [''],
  setBaselineNow: [''],
  revertBaseline: [''],
  clearBaseline: [''],
  togglePaidMark: [''],
  toggleReturnedMark: [''],
  setHold: [''],
  applyAccountPaste: ['settlement'],
};
