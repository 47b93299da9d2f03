// The settlement screen's engine over the page engine (engine/web): the
// same answers the engine session gives, computed by the WASM engine on the
// page's thread. Used where no session worker is running (the screen's own
// development page); it keeps the chosen files and working options itself.

import { EngineError, type Engine, type ImportOptions, type MergedImport } from '../../engine/web/engine';
import type {
  CarryOver,
  ColumnMapping,
  ComputedImport,
  DonationFile,
  FileCards,
  ImportAnswer,
  ImportOptionsChange,
  PlatformAnswer,
  SettleEngine,
  SettlementResult,
  SourceWithRule,
  StateAnswer,
  StateChange,
} from '../engine_client';
import type { PayoutState, PlatformPreset } from '../types';

class CodedError extends Error {
  readonly code: string;
  constructor(message: string, code: string) {
    super(message);
    this.code = code;
  }
}

function coded(error: unknown, code: string): never {
  if (error instanceof EngineError) throw new CodedError(error.message, error.internal ? 'internal' : code);
  throw error;
}

interface SettleTextAnswer {
  problem: string | null;
  sources: SourceWithRule[];
  result: SettlementResult | null;
  import: ComputedImport;
  displayUnitKrw: number;
  unassignedWon: { key: string; krw: number; bankDeposit: boolean }[];
}

export function pageSettleEngine(engine: Engine): SettleEngine {
  let state: PayoutState = JSON.parse(engine.cleanState('{}'));
  let merged: MergedImport | null = null;
  let cards: FileCards | null = null;
  let fileSeason = '';
  let options: { includeRepresentative: boolean; includeUnassigned: boolean; rounds: string[] | null; exclude: string[] } = {
    includeRepresentative: true,
    includeUnassigned: false,
    rounds: null,
    exclude: [],
  };
  let mapping: ColumnMapping | null = null;
  let assign: Record<string, string> = {};
  let manualRanks: Record<string, Record<string, string>> = {};
  let last: SettleTextAnswer | null = null;

  const platform = () => (state.enabled ? state.config.platform : '');

  function compute(): { computeError: string | null } {
    last = null;
    if (!merged) return { computeError: null };
    const importOptions: ImportOptions = {
      includeRepresentative: options.includeRepresentative,
      includeUnassigned: options.includeUnassigned,
      assign,
      representatives: merged.representatives,
      exclude: options.exclude,
      ...(options.rounds ? { rounds: options.rounds } : {}),
    };
    const cardsAt = (unitKrw: number) => {
      const fileCards = engine.fileCardMessages(merged!, platform(), unitKrw);
      cards = { files: fileCards.files.map((lines) => ({ lines })), dateGaps: fileCards.dateGaps };
    };
    try {
      last = engine.call<SettleTextAnswer>('settleText', { state, text: merged.text, options: importOptions, mapping, manualRanks });
      cardsAt(last.displayUnitKrw);
      return { computeError: null };
    } catch (error) {
      cardsAt(state.config.platform ? state.config.unitKrw : 1);
      if (error instanceof EngineError && !error.internal) return { computeError: error.message };
      throw error;
    }
  }

  function importAnswer(): ImportAnswer {
    const { computeError } = compute();
    const { text: _text, ...imported } = merged ?? ({} as MergedImport);
    return {
      file: merged ? { name: merged.name } : null,
      imported: merged ? imported : null,
      cards: merged ? cards : null,
      computed: last?.import ?? null,
      computeError,
      problem: last?.problem ?? null,
      fileSeason,
      sources: last?.sources ?? [],
      unassignedWon: last?.unassignedWon ?? [],
      displayUnitKrw: last?.displayUnitKrw ?? 1,
      result: last?.result ?? null,
    };
  }

  function stateAnswer(): StateAnswer {
    compute();
    return { state, result: last?.result ?? null, sources: last?.sources ?? [], displayUnitKrw: last?.displayUnitKrw ?? 1 };
  }

  function noShareNames(): string[] {
    return (last?.import.result.groups ?? []).filter((g) => g.isRepresentative || g.isUnassigned).map((g) => g.name);
  }

  const run = <T>(work: () => T): Promise<T> => {
    try {
      return Promise.resolve(work());
    } catch (error) {
      return Promise.reject(error instanceof EngineError ? new CodedError(error.message, error.internal ? 'internal' : 'compute-failed') : error);
    }
  };

  return {
    presets: () => run(() => engine.call<PlatformPreset[]>('platformPresets', {})),
    setState: (saved) =>
      run(() => {
        state = JSON.parse(engine.cleanState(typeof saved === 'string' ? saved : JSON.stringify(saved ?? {})));
        return stateAnswer();
      }),
    acceptFiles: (files: DonationFile[]) =>
      run(() => {
        let next: MergedImport;
        try {
          next = engine.mergeDonationFiles(files);
        } catch (error) {
          coded(error, 'file-unreadable');
        }
        merged = next;
        fileSeason = merged.files.length > 0 ? engine.call<{ season: string }>('seasonFromFileName', { name: files[0].name }).season : '';
        options = { includeRepresentative: true, includeUnassigned: false, rounds: null, exclude: [] };
        mapping = null;
        assign = {};
        manualRanks = {};
        return importAnswer();
      }),
    forgetFile: () =>
      run(() => {
        merged = null;
        cards = null;
        fileSeason = '';
        return importAnswer();
      }),
    setImportOptions: (change: ImportOptionsChange) =>
      run(() => {
        options = { ...options, ...change, rounds: change.rounds === undefined ? options.rounds : change.rounds };
        return importAnswer();
      }),
    setMapping: (next) =>
      run(() => {
        mapping = next;
        return importAnswer();
      }),
    reassignColumn: (current, header, role) => run(() => engine.reassignColumn(current, header, role)),
    assignDonation: (key, name) =>
      run(() => {
        const trimmed = name.trim();
        assign = { ...assign };
        if (trimmed) assign[key] = trimmed;
        else delete assign[key];
        return importAnswer();
      }),
    setRank: (round, name, rank) =>
      run(() => {
        manualRanks = { ...manualRanks, [round]: { ...(manualRanks[round] ?? {}), [name]: rank.trim() } };
        return importAnswer();
      }),
    changeState: (change: StateChange) =>
      run(() => {
        state = engine.call<PayoutState>('changeState', { state, ...change, noShare: noShareNames() });
        return stateAnswer();
      }),
    choosePlatform: (id) =>
      run(() => {
        const answer = engine.call<{ state: PayoutState; changed: boolean; clearExcludedPerformers: boolean }>('choosePlatform', { state, platform: id });
        state = answer.state;
        if (answer.clearExcludedPerformers) options = { ...options, exclude: [] };
        return { ...stateAnswer(), changed: answer.changed } satisfies PlatformAnswer;
      }),
    applyDefaultRate: (names) =>
      run(() => {
        state = engine.call<PayoutState>('applyDefaultRate', { state, names });
        return stateAnswer();
      }),
    setSourceDeduction: (source, pct) =>
      run(() => {
        state = engine.call<PayoutState>('setSourceDeduction', { state, source, pct });
        return stateAnswer();
      }),
    carryOver: (season) => run(() => engine.call<{ suggestion: CarryOver | null }>('rollover', { state, fileSeason: season }).suggestion),
    clearForNewSeason: (season) =>
      run(() => {
        state = engine.call<PayoutState>('clearForNewSeason', { state, fileSeason: season });
        return stateAnswer();
      }),
    previewPayout: (rules, config) =>
      run(() => {
        if (!merged || !state.enabled) return null;
        const patched = engine.call<PayoutState>('changeState', { state, rules, config, noShare: noShareNames() });
        const saved = state;
        state = patched;
        try {
          return compute(), last?.result ?? null;
        } finally {
          state = saved;
          compute();
        }
      }),
  };
}
