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

/** The ZIP itself arrives in pieces (the client joins them into a Blob). */
export interface ExportPackageAnswer {
  zipName: string;
  /** Entry names as stored, in order. */
  paths: string[];
}

/** The cross-check workbook's bytes arrive as the call's one blob. */
export interface LedgerCheckAnswer {
  /** The comparison as `moasem crosscheck` prints it. */
  check: Record<string, unknown>;
  workbookName: string;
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
  /** The export ZIP, in pieces, with progress; cancellable */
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
};
