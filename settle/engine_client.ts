// What the settlement controller needs from the engine, shaped like the
// engine session (one session per workspace holding the files and the
// working options; every answer carries what the screen shows). The
// controller is the only code that calls it.

import type {
  ColumnMapping,
  ColumnRole,
  DonationFile,
  ImportResult,
  MergedImport,
  SettlementResult,
} from '../engine/web/engine';
import type { PayoutState, PlatformPreset } from './types';

export type { ColumnMapping, ColumnRole, DonationFile, SettlementResult };
export type { SettlementRow } from "../engine/web/engine";

/** The import as the screen reads it: no donation rows. */
export type ComputedImport = Omit<ImportResult, 'rows' | 'skippedRows'>;

export interface FileCards {
  /** One list of message lines per imported file, in the merge's file order. */
  files: { lines: string[] }[];
  dateGaps: string[];
}

/** A donation source of the file with the index of the fee rule that applies to it (null: none). */
export interface SourceWithRule {
  source: string;
  units: number;
  /** The units in won at the shown unit price. */
  krw: number;
  count: number;
  ruleIndex: number | null;
}

export interface ImportOptionsChange {
  includeRepresentative?: boolean;
  includeUnassigned?: boolean;
  rounds?: string[] | null;
  exclude?: string[];
}

export interface ImportAnswer {
  file: { name: string } | null;
  imported: Omit<MergedImport, 'text'> | null;
  cards: FileCards | null;
  computed: ComputedImport | null;
  computeError: string | null;
  /** The file problem of the usability check (empty file, header only, …), as its sentence. */
  problem: string | null;
  /** The season the first file's name suggests ("" when none). */
  fileSeason: string;
  sources: SourceWithRule[];
  /** Each ownerless donation in won, flagged when it looks like an account transfer nobody matched. */
  unassignedWon: { key: string; krw: number; bankDeposit: boolean }[];
  /** Won of one donation unit as amounts are shown. */
  displayUnitKrw: number;
  /** Null while the payout is off or nothing is computed. */
  result: SettlementResult | null;
}

export interface StateAnswer {
  /** The cleaned workspace state after the change. */
  state: PayoutState;
  /** The settlement under it (null while the payout is off or no file is computed). */
  result: SettlementResult | null;
  sources: SourceWithRule[];
  displayUnitKrw: number;
}

export interface PlatformAnswer extends StateAnswer {
  /** The platform itself changed (not only switched on). */
  changed: boolean;
}

export interface StateChange {
  config?: Record<string, unknown>;
  /** name → patch merged over the saved (or default) rule; null removes the rule. */
  rules?: Record<string, Record<string, unknown> | null>;
  enabled?: boolean;
  answered?: string[];
}

export interface CarryOver {
  season: string;
  lines: number;
  fileSeason: string;
}

/** Failure codes of engine calls; the message is the Korean sentence unless the code is internal. */
export type EngineFailureCode =
  | 'file-unreadable'
  | 'file-unusable'
  | 'compute-failed'
  | 'no-file'
  | 'wrong-password'
  | 'cancelled'
  | 'engine-stopped'
  | 'session-closed'
  | 'internal';

export interface SettleEngine {
  presets(): Promise<PlatformPreset[]>;
  /** Installs the workspace's saved state (read tolerantly) and answers it cleaned. */
  setState(state: unknown): Promise<StateAnswer>;
  /** Throws with code file-unreadable and the import's sentence; the previous files stay. */
  acceptFiles(files: DonationFile[]): Promise<ImportAnswer>;
  forgetFile(): Promise<ImportAnswer>;
  setImportOptions(change: ImportOptionsChange): Promise<ImportAnswer>;
  setMapping(mapping: ColumnMapping | null): Promise<ImportAnswer>;
  /** One column given a role; every other column that held it becomes passthrough (unless passthrough or ignore). */
  reassignColumn(mapping: ColumnMapping, header: string, role: ColumnRole): Promise<ColumnMapping>;
  assignDonation(key: string, name: string): Promise<ImportAnswer>;
  setRank(round: string, name: string, rank: string): Promise<ImportAnswer>;
  changeState(change: StateChange): Promise<StateAnswer>;
  choosePlatform(platform: string): Promise<PlatformAnswer>;
  applyDefaultRate(names: string[]): Promise<StateAnswer>;
  setSourceDeduction(source: string, pct: number): Promise<StateAnswer>;
  carryOver(fileSeason: string): Promise<CarryOver | null>;
  clearForNewSeason(fileSeason: string): Promise<StateAnswer>;
  previewPayout(rules: Record<string, Record<string, unknown>>, config: Record<string, unknown>): Promise<SettlementResult | null>;
}

/** Reads the failure code and message of whatever an engine call threw. */
export function engineFailure(error: unknown): { code: EngineFailureCode; message: string } {
  if (error && typeof error === 'object') {
    const e = error as { code?: unknown; message?: unknown; internal?: unknown };
    const message = typeof e.message === 'string' ? e.message : String(error);
    if (typeof e.code === 'string') return { code: e.code as EngineFailureCode, message };
    if (e.internal === true) return { code: 'internal', message };
    if (typeof e.message === 'string') return { code: 'compute-failed', message };
  }
  return { code: 'internal', message: String(error) };
}
