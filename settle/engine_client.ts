// What the settlement controller needs from the engine, shaped like the
// engine session (one session per workspace holding the files and the
// working options; every answer carries what the screen shows). The
// controller is the only code that calls it.

import type {
  CarryOver,
  ColumnMapping,
  ColumnRole,
  FileCards,
  ImportReport,
  ImportView,
  SettlementAnswer,
  SettlementResult,
  SettlementRow,
  SourceWithRule,
  UnassignedWon,
} from '../session/web/session_types';
import type { EngineErrorCode } from '../session/web/protocol';
import type { Session } from '../session/web/client';
import type { PayoutState, PlatformPreset } from './types';

export type { CarryOver, ColumnMapping, ColumnRole, FileCards, SettlementResult, SettlementRow, SourceWithRule };

/** One chosen or dropped file: raw bytes, or text already decoded. */
export interface DonationFile {
  name: string;
  bytes?: Uint8Array;
  text?: string;
}

/** The import as the screen reads it: no donation rows or donor lists. */
export type ComputedImport = ImportView;

export interface ImportOptionsChange {
  includeRepresentative?: boolean;
  includeUnassigned?: boolean;
  rounds?: string[] | null;
  exclude?: string[];
}

export interface ImportAnswer {
  file: { name: string } | null;
  imported: ImportReport | null;
  cards: FileCards | null;
  computed: ComputedImport | null;
  computeError: string | null;
  /** The file problem of the usability check (empty file, header only, …), as its sentence. */
  problem: string | null;
  /** The season the first file's name suggests ("" when none). */
  fileSeason: string;
  sources: SourceWithRule[];
  /** Each ownerless donation in won, flagged when it looks like an account transfer nobody matched. */
  unassignedWon: UnassignedWon[];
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

export interface PlatformAnswer {
  /** The platform itself changed (not only switched on). */
  changed: boolean;
  state: PayoutState;
  /** The import and settlement under the chosen platform. */
  imported: ImportAnswer;
}

export interface StateChange {
  config?: Record<string, unknown>;
  /** name → patch merged over the saved (or default) rule; null removes the rule. */
  rules?: Record<string, Record<string, unknown> | null>;
  enabled?: boolean;
  answered?: string[];
}

/** Failure codes of engine calls; the message is the Korean sentence unless the code is internal. */
export type EngineFailureCode = EngineErrorCode;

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
  carryOver(): Promise<CarryOver | null>;
  clearForNewSeason(): Promise<StateAnswer>;
  previewPayout(
    rules: Record<string, Record<string, unknown>>,
    config: Record<string, unknown>,
  ): Promise<SettlementResult | null>;
  /** Lets the engine free what it holds for this workspace. */
  close?(): Promise<void>;
  /**
   * The engine session itself, for the screen's own controllers (overview,
   * transfers, analysis, …); absent in engines that are not a session.
   */
  session?(): Promise<Session>;
  /** A settlement answer of such a call, reshaped like changeState's. */
  stateAnswerOf?(answer: SettlementAnswer): Promise<StateAnswer>;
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
