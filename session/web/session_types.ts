// First cut of the session's operation types, until the generator from the
// C++ declarations (session/schema) writes this file. Do not extend by hand.

import type {
  ColumnMapping,
  ColumnRole,
  DonationRow,
  DonorTotal,
  FileCardMessages,
  ImportIssue,
  ImportResult,
  MergedImport,
  SkippedRow,
  UsabilityCheck,
} from '../../engine/web/import_types';
import type { SettlementResult } from '../../engine/web/settlement_types';

export type * from '../../engine/web/import_types';
export type * from '../../engine/web/settlement_types';

export interface OpenSessionArgs {
  today?: string;
}

export interface ImportAnswer {
  file: { name: string } | null;
  imported: Omit<MergedImport, 'text'> | null;
  cards: FileCardMessages | null;
  computed: Omit<ImportResult, 'rows' | 'skippedRows'> | null;
  computeError: string | null;
  problem: UsabilityCheck | null;
  fileSeason: string;
  settlement: SettlementAnswer | null;
}

export interface SettlementAnswer {
  result: SettlementResult | null;
  passKey: string;
  state?: string;
}

export interface ExportPackageArgs {
  kind: 'all' | 'final';
  documentSettings?: Record<string, unknown>;
  hideProfit?: boolean;
}

export interface ExportPackageAnswer {
  zipName: string;
  paths: string[];
}

export interface Page<T> {
  total: number;
  items: T[];
}

export interface SessionOperations {
  acceptFiles: { args: { files: { name: string }[] }; answer: ImportAnswer };
  forgetFile: { args: Record<string, never>; answer: ImportAnswer };
  setImportOptions: {
    args: { includeRepresentative?: boolean; includeUnassigned?: boolean; rounds?: string[] | null; exclude?: string[]; platform?: string };
    answer: ImportAnswer;
  };
  setMapping: { args: { mapping: ColumnMapping | null }; answer: ImportAnswer };
  assignDonation: { args: { key: string; name: string }; answer: ImportAnswer };
  setPayoutState: { args: { state: string }; answer: SettlementAnswer };
  settle: { args: Record<string, never>; answer: SettlementAnswer };
  rows: { args: { group?: string | null; offset: number; limit: number }; answer: { total: number; rows: DonationRow[] } };
  donors: { args: { group: string; offset: number; limit: number }; answer: { total: number; donors: DonorTotal[] } };
  issues: { args: { offset: number; limit: number }; answer: { total: number; issues: ImportIssue[] } };
  skippedRows: { args: { offset: number; limit: number }; answer: { total: number; rows: SkippedRow[] } };
  exportPackage: { args: ExportPackageArgs; answer: ExportPackageAnswer };
}

export interface EngineOperations {
  detectColumnRoles: { args: { headers: string[] }; answer: ColumnMapping };
  reassignColumn: { args: { mapping: ColumnMapping; header: string; role: ColumnRole }; answer: ColumnMapping };
  cleanState: { args: { state: string }; answer: { state: string } };
}

export type SessionOperationName = keyof SessionOperations;
export type EngineOperationName = keyof EngineOperations;
