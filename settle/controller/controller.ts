// The settlement controller: one per open workspace. It holds the window
// state of the settlement screen in signals, calls the engine for every
// change (the only code that does), and keeps what the engine answered.
// Derived values (the import, the settlement) are whatever the latest
// answer carried; nothing is computed here.

import { batch, signal, type Signal } from '@preact/signals';
import type { ImportReport } from '../../session/web/session_types';
import type {
  CarryOver,
  ColumnMapping,
  ColumnRole,
  ComputedImport,
  DonationFile,
  FileCards,
  ImportAnswer,
  SettleEngine,
  SettlementResult,
  SourceWithRule,
  StateAnswer,
  StateChange,
} from '../engine_client';
import type { BjRule, PayoutState, PlatformPreset, SeasonConfig } from '../types';
import { changeFailureText, errorText, importFailureText, openFailureText } from './failure_text';
import { listedPresets, newPresetId, readColumnPresets, type ColumnPreset } from './column_presets';
import { PER_WINDOW } from '../flow/questions';
import { sessionSettleEngine } from '../engine/session_settle_engine';
import type { EngineClient, Session } from '../../session/web/client';
import type { SettlementAnswer } from '../../session/web/session_types';

export interface PresetStore {
  /** True when presets outlive the window (someone is signed in). */
  persistent: boolean;
  load(): unknown;
  /** Throws when the store cannot be written. */
  save(presets: ColumnPreset[]): void;
}

/**
 * A view asked again after every settlement answer: it makes its call on the
 * session and answers the function that shows what came back.
 */
export type SettlementView = (session: Session) => Promise<() => void>;

export interface FileBridge {
  openFiles(): Promise<DonationFile[] | null>;
}

export interface SettlementDeps {
  /** The engine client (a session is opened on it), or the screen's engine itself. */
  engine: EngineClient | SettleEngine | Promise<SettleEngine>;
  workspaceId: string;
  /** The workspace's saved PayoutState (JSON value or text). */
  loadState(): unknown;
  /** Called with each changed state; throws when it cannot be stored. */
  saveState(next: unknown): void;
  bridge: FileBridge | Promise<FileBridge>;
  presetStore?: PresetStore;
  /** The device's document settings (signature, watermark); kept in this window when absent. */
  documents?: DocumentSettingsStore;
}

export interface DocumentSettingsStore {
  value: Signal<unknown>;
  /** Null when stored; else the sentence saying it stays for this window only. */
  set(next: unknown): string | null;
}

export interface AutoPlatform {
  from: string;
  to: string;
}

export type Imported = ImportReport;

function localToday(): string {
  const d = new Date();
  return `${d.getFullYear()}-${String(d.getMonth() + 1).padStart(2, '0')}-${String(d.getDate()).padStart(2, '0')}`;
}

function memoryPresetStore(): PresetStore {
  let kept: ColumnPreset[] = [];
  return { persistent: false, load: () => kept, save: (presets) => void (kept = presets) };
}

export function createSettlementController(deps: SettlementDeps) {
  const presetStore = deps.presetStore ?? memoryPresetStore();

  const s = {
    ready: signal(false),
    payoutState: signal<PayoutState | null>(null),
    presets: signal<PlatformPreset[]>([]),
    file: signal<{ name: string } | null>(null),
    imported: signal<Imported | null>(null),
    cards: signal<FileCards | null>(null),
    importError: signal(''),
    importing: signal(false),
    computed: signal<ComputedImport | null>(null),
    computeError: signal(''),
    problem: signal(''),
    fileSeason: signal(''),
    sources: signal<SourceWithRule[]>([]),
    displayUnitKrw: signal(1),
    unassignedWon: signal<ImportAnswer['unassignedWon']>([]),
    payout: signal<SettlementResult | null>(null),
    includeRepresentative: signal(true),
    includeUnassigned: signal(false),
    mappingOverride: signal<ColumnMapping | null>(null),
    selectedRounds: signal<string[] | null>(null),
    excludedPerformers: signal<string[]>([]),
    assignments: signal<Record<string, string>>({}),
    manualRanks: signal<Record<string, Record<string, string>>>({}),
    windowAnswers: signal<string[]>([]),
    busy: signal(false),
    message: signal(''),
    autoPlatform: signal<AutoPlatform | null>(null),
    carryOver: signal<CarryOver | null>(null),
    storageError: signal(''),
    userPresets: signal<ColumnPreset[]>(readColumnPresets(safeLoad(presetStore))),
    /** Bumped on every accepted load: the reveal plays once per load. */
    loadSerial: signal(0),
    /** Loads whose reveal already played in this window. */
    revealed: new Set<number>(),
    /** True while an engine answer is outstanding. */
    pending: signal(0),
  };

  let engine: SettleEngine | null = null;
  let acceptedFiles: DonationFile[] | null = null;
  let disposed = false;
  const engineSource: SettleEngine | Promise<SettleEngine> =
    'openSession' in deps.engine ? sessionSettleEngine(deps.engine, localToday()) : deps.engine;
  let queue: Promise<unknown> = Promise.resolve();
  let pendingChange: { change: StateChange; promise: Promise<void> } | null = null;

  function safeLoad(store: PresetStore): unknown {
    try {
      return store.load();
    } catch {
      return [];
    }
  }

  /** Engine calls run one after another in the order asked: the session is stateful. */
  function enqueue<T>(work: (e: SettleEngine) => Promise<T>): Promise<T> {
    if (disposed)
      return Promise.reject(Object.assign(new Error('이 작업공간의 정산 화면은 닫혔어요'), { code: 'session-closed' }));
    s.pending.value++;
    const next = queue.then(async () => work(engine ?? (engine = await engineSource)));
    queue = next.catch(() => undefined).finally(() => s.pending.value--);
    return next;
  }

  function save(state: PayoutState) {
    try {
      deps.saveState(state);
      s.storageError.value = '';
    } catch (error) {
      s.storageError.value = errorText(error);
    }
  }

  // Views of the screen (the overview, the transfer list) asked again after
  // each settlement answer in the same turn of the queue, and shown in the
  // same batch as the settlement: the screen draws once per answer.
  const views = new Set<SettlementView>();

  async function askViews(e: SettleEngine): Promise<(() => void)[]> {
    if (views.size === 0 || !e.session) return [];
    const session = await e.session();
    // A view whose call fails shows nothing here; its own refresh reports it.
    return Promise.all([...views].map((ask) => ask(session).catch(() => () => undefined)));
  }

  /** Applies a settlement answer together with every view asked after it. */
  async function showSettled(e: SettleEngine, apply: () => void) {
    const shows = await askViews(e);
    batch(() => {
      apply();
      for (const show of shows) show();
    });
  }

  function applyState(answer: StateAnswer, { persist = true } = {}) {
    batch(() => {
      const before = s.payoutState.peek();
      s.payoutState.value = withLocalAnswers(answer.state, before);
      s.payout.value = s.file.peek() && !s.computeError.peek() ? answer.result : null;
      s.sources.value = answer.sources;
      s.displayUnitKrw.value = answer.displayUnitKrw;
    });
    if (persist) save(s.payoutState.peek()!);
  }

  // Answered flags flip at once on the page (the flow moves on them); the
  // engine's copy follows with the next change.
  let localAnswered: string[] | null = null;
  function withLocalAnswers(state: PayoutState, _before: PayoutState | null): PayoutState {
    if (!localAnswered) return state;
    const local = localAnswered;
    if (local.length === state.answered.length && local.every((id) => state.answered.includes(id))) {
      localAnswered = null;
      return state;
    }
    return { ...state, answered: local };
  }

  /** A new state from an answer that carries its own import (the platform switch). */
  function installState(state: PayoutState) {
    s.payoutState.value = withLocalAnswers(state, s.payoutState.peek());
    save(s.payoutState.peek()!);
  }

  function applyImport(answer: ImportAnswer) {
    batch(() => {
      s.file.value = answer.file;
      s.imported.value = answer.imported;
      s.cards.value = answer.cards;
      s.computed.value = answer.computeError ? null : answer.computed;
      s.computeError.value = answer.computeError ?? '';
      s.problem.value = answer.problem ?? '';
      s.fileSeason.value = answer.fileSeason;
      s.sources.value = answer.sources;
      s.displayUnitKrw.value = answer.displayUnitKrw;
      s.unassignedWon.value = answer.unassignedWon;
      s.payout.value = answer.computeError ? null : answer.result;
    });
  }

  function failed(error: unknown) {
    s.message.value = changeFailureText(error);
  }

  /** Config and rule patches asked while one is waiting go out together: the latest value of each key wins. */
  function change(next: StateChange): Promise<void> {
    if (pendingChange) {
      const c = pendingChange.change;
      if (next.config) c.config = { ...c.config, ...next.config };
      if (next.rules) {
        c.rules = { ...c.rules };
        for (const [name, patch] of Object.entries(next.rules))
          c.rules[name] = patch === null ? null : { ...(c.rules[name] ?? {}), ...patch };
      }
      if (next.enabled !== undefined) c.enabled = next.enabled;
      if (next.answered) c.answered = next.answered;
      return pendingChange.promise;
    }
    const entry: { change: StateChange; promise: Promise<void> } = { change: { ...next }, promise: Promise.resolve() };
    pendingChange = entry;
    entry.promise = enqueue(async (e) => {
      pendingChange = null;
      // The views are asked right behind the change, not once its answer is
      // back: calls on one session reach the worker in the order they are
      // made, and the worker answers them in that order.
      const answering = e.changeState(entry.change);
      // Left unread when the change fails: its own failure is what is shown.
      const asking = askViews(e).catch(() => [] as (() => void)[]);
      const answer = await answering;
      const shows = await asking;
      batch(() => {
        applyState(answer);
        for (const show of shows) show();
      });
    }).catch(failed);
    return entry.promise;
  }

  async function refreshImport() {
    if (!s.file.peek()) return;
    const answer = await enqueue((e) => e.setImportOptions({}));
    applyImport(answer);
  }

  async function recomputeCarryOver() {
    s.carryOver.value = s.file.peek() ? await enqueue((e) => e.carryOver()) : null;
  }

  async function start() {
    try {
      const [presets, answer] = await Promise.all([
        enqueue((e) => e.presets()),
        enqueue((e) => e.setState(deps.loadState())),
      ]);
      batch(() => {
        s.presets.value = presets;
        applyState(answer, { persist: false });
        s.ready.value = true;
      });
    } catch (error) {
      s.message.value = changeFailureText(error);
    }
  }

  const enabled = () => s.payoutState.peek()?.enabled === true;
  const config = (): SeasonConfig | undefined => s.payoutState.peek()?.config;

  async function acceptFiles(files: DonationFile[]) {
    if (files.length === 0) {
      s.importError.value = '고른 파일이 없어요';
      return;
    }
    s.importing.value = true;
    try {
      let answer = await enqueue((e) => e.acceptFiles(files));
      acceptedFiles = files;
      const sd = answer.imported?.sdPlatform;
      const current = config()?.platform ?? '';
      let auto: AutoPlatform | null = null;
      if (sd && enabled() && sd !== current && ['panda', 'youtube', 'chzzk'].includes(sd)) {
        const switched = await enqueue((e) => e.choosePlatform(sd));
        installState(switched.state);
        auto = { from: current, to: sd };
        answer = switched.imported;
      }
      batch(() => {
        applyImport(answer);
        s.autoPlatform.value = auto;
        s.importError.value = '';
        s.selectedRounds.value = null;
        s.excludedPerformers.value = [];
        s.mappingOverride.value = null;
        s.assignments.value = {};
        s.manualRanks.value = {};
        s.message.value = '';
        s.windowAnswers.value = ['file'];
        s.loadSerial.value++;
      });
      await recomputeCarryOver();
    } catch (error) {
      s.importError.value = importFailureText(error);
    } finally {
      s.importing.value = false;
    }
  }

  async function openFile() {
    s.importing.value = true;
    try {
      const bridge = await deps.bridge;
      const files = await bridge.openFiles();
      if (files) await acceptFiles(files);
    } catch (error) {
      s.importError.value = openFailureText(error);
    } finally {
      s.importing.value = false;
    }
  }

  async function forgetFile() {
    const answer = await enqueue((e) => e.forgetFile());
    acceptedFiles = null;
    batch(() => {
      applyImport(answer);
      s.importError.value = '';
      s.selectedRounds.value = null;
      s.excludedPerformers.value = [];
      s.mappingOverride.value = null;
      s.assignments.value = {};
      s.manualRanks.value = {};
      s.windowAnswers.value = [];
      s.message.value = '';
      s.autoPlatform.value = null;
      s.carryOver.value = null;
    });
  }

  async function choosePlatform(id: string) {
    try {
      const answer = await enqueue((e) => e.choosePlatform(id));
      batch(() => {
        installState(answer.state);
        applyImport(answer.imported);
        s.autoPlatform.value = null;
        if (answer.changed) s.excludedPerformers.value = [];
      });
      if (answer.changed && s.file.peek()) await recomputeCarryOver();
    } catch (error) {
      failed(error);
    }
  }

  async function setPayoutEnabled(on: boolean) {
    await change({ enabled: on });
    await refreshImport().catch(failed);
  }

  function setSeasonConfig(patch: Partial<SeasonConfig> | Record<string, unknown>) {
    return change({ config: patch as Record<string, unknown> });
  }

  function setRule(name: string, patch: Partial<BjRule> | Record<string, unknown>) {
    return change({ rules: { [name]: patch as Record<string, unknown> } });
  }

  /** Renames one agency and moves every rule that named the old, non-empty name. */
  function renameAgency(index: number, name: string) {
    const cfg = config();
    if (!cfg || !cfg.agencies[index]) return Promise.resolve();
    // An agency without a name is not kept: the field holds the empty text until a name is typed.
    if (!name.trim()) return Promise.resolve();
    const old = cfg.agencies[index].name.trim();
    const agencies = cfg.agencies.map((a, i) => (i === index ? { ...a, name } : a));
    const rules: Record<string, Record<string, unknown>> = {};
    if (old)
      for (const [bj, rule] of Object.entries(s.payoutState.peek()!.rules))
        if (rule.agency === old || rule.agency.trim() === old) rules[bj] = { agency: name };
    // The name field keeps its own text; the config follows.
    s.payoutState.value = { ...s.payoutState.peek()!, config: { ...cfg, agencies } };
    return change({ config: { agencies }, rules });
  }

  async function applyDefaultRate(names: string[]) {
    try {
      await enqueue(async (e) => {
        const answer = await e.applyDefaultRate(names);
        await showSettled(e, () => applyState(answer));
      });
    } catch (error) {
      failed(error);
    }
  }

  async function setSourceDeduction(source: string, pct: number) {
    try {
      await enqueue(async (e) => {
        const answer = await e.setSourceDeduction(source, pct);
        await showSettled(e, () => applyState(answer));
      });
    } catch (error) {
      failed(error);
    }
  }

  async function importOp(work: (e: SettleEngine) => Promise<ImportAnswer>) {
    try {
      await enqueue(async (e) => {
        const answer = await work(e);
        await showSettled(e, () => applyImport(answer));
      });
    } catch (error) {
      failed(error);
    }
  }

  function assignDonation(key: string, name: string) {
    const trimmed = name.trim();
    const next = { ...s.assignments.peek() };
    if (trimmed) next[key] = trimmed;
    else delete next[key];
    s.assignments.value = next;
    return importOp((e) => e.assignDonation(key, trimmed));
  }

  function setRank(round: string, name: string, rank: string) {
    const ranks = s.manualRanks.peek();
    s.manualRanks.value = { ...ranks, [round]: { ...(ranks[round] ?? {}), [name]: rank.trim() } };
    return importOp((e) => e.setRank(round, name, rank.trim()));
  }

  function setMappingOverride(mapping: ColumnMapping | null) {
    s.mappingOverride.value = mapping;
    return importOp((e) => e.setMapping(mapping));
  }

  function reassignColumn(mapping: ColumnMapping, header: string, role: ColumnRole) {
    return enqueue((e) => e.reassignColumn(mapping, header, role));
  }

  function setIncludeRepresentative(on: boolean) {
    s.includeRepresentative.value = on;
    return importOp((e) => e.setImportOptions({ includeRepresentative: on }));
  }

  function setIncludeUnassigned(on: boolean) {
    s.includeUnassigned.value = on;
    return importOp((e) => e.setImportOptions({ includeUnassigned: on }));
  }

  function setSelectedRounds(list: string[] | null) {
    s.selectedRounds.value = list;
    return importOp((e) => e.setImportOptions({ rounds: list }));
  }

  function setExcludedPerformers(list: string[]) {
    s.excludedPerformers.value = list;
    return importOp((e) => e.setImportOptions({ exclude: list }));
  }

  function isAnswered(id: string): boolean {
    if (PER_WINDOW.has(id)) return s.windowAnswers.value.includes(id);
    return s.payoutState.value?.answered.includes(id) ?? false;
  }

  function markAnswered(id: string) {
    if (PER_WINDOW.has(id)) {
      if (!s.windowAnswers.peek().includes(id)) s.windowAnswers.value = [...s.windowAnswers.peek(), id];
      return Promise.resolve();
    }
    const state = s.payoutState.peek();
    if (!state || state.answered.includes(id)) return Promise.resolve();
    const answered = [...state.answered, id];
    localAnswered = answered;
    s.payoutState.value = { ...state, answered };
    return change({ answered });
  }

  function resetAnswers() {
    s.windowAnswers.value = s.windowAnswers.peek().filter((id) => id === 'file');
    const state = s.payoutState.peek();
    if (state) {
      localAnswered = [];
      s.payoutState.value = { ...state, answered: [] };
    }
    return change({ answered: [] });
  }

  async function clearCarryOver() {
    try {
      applyState(await enqueue((e) => e.clearForNewSeason()));
      s.carryOver.value = null;
    } catch (error) {
      failed(error);
    }
  }

  function keepCarryOver() {
    s.carryOver.value = null;
  }

  function previewPayout(patches: Record<string, Record<string, unknown>>, configPatch: Record<string, unknown>) {
    if (!s.file.peek() || !enabled()) return Promise.resolve(null);
    return enqueue((e) => e.previewPayout(patches, configPatch));
  }

  function notify(text: string) {
    s.message.value = text;
  }

  /** Saves a column preset; answers the sentence to show. */
  function saveColumnPreset(name: string, mapping: ColumnMapping): string {
    const trimmed = name.trim();
    const user = s.userPresets.peek();
    const next = [...user, { id: newPresetId(user, trimmed), name: trimmed, mapping }];
    try {
      presetStore.save(next);
    } catch (error) {
      return `저장하지 못했어요. 원래 오류: ${errorText(error)}`;
    }
    s.userPresets.value = next;
    return presetStore.persistent
      ? `「${trimmed}」 열 설정을 저장했어요. 다음에 위 목록에서 고르면 돼요`
      : `「${trimmed}」 열 설정을 이번 화면 목록에 넣었어요. 로그인하면 다음에도 남아요`;
  }

  /** What the shell's file label shows; null when no file is loaded (reads signals). */
  function loadedFile(): { name: string; seasonName: string; rounds: readonly string[]; rowCount: number } | null {
    const file = s.file.value;
    if (!file) return null;
    return {
      name: file.name,
      seasonName: s.payoutState.value?.config.season.trim() || s.fileSeason.value,
      rounds: s.imported.value?.rounds ?? [],
      rowCount: s.computed.value?.rowCount ?? 0,
    };
  }

  function dispose() {
    disposed = true;
    void Promise.resolve(engineSource).then((e) => e.close?.());
  }

  /**
   * The shell's workspace switch: another workspace's settings over the file
   * this window holds (the file stays; only the settings change).
   */
  async function switchWorkspace(workspaceId: string, state: unknown) {
    controller.workspaceId = workspaceId;
    localAnswered = null;
    try {
      const answer = await enqueue((e) => e.setState(state));
      applyState(answer, { persist: false });
      if (s.file.peek()) await recomputeCarryOver();
    } catch (error) {
      s.message.value = changeFailureText(error);
    }
  }

  /**
   * One call of the screen's own controllers (overview, transfers, analysis,
   * …) on this workspace's engine session, in the queue with every other
   * call. The work answers what it likes; a settlement answer it hands to
   * `settled` becomes the window's state and settlement (and is saved).
   */
  function withSession<T>(
    work: (session: Session, settled: (answer: SettlementAnswer) => Promise<void>) => Promise<T>,
  ): Promise<T> {
    return enqueue(async (e) => {
      if (!e.session || !e.stateAnswerOf) throw new Error('이 화면의 엔진은 세션이 아니에요');
      const toState = e.stateAnswerOf.bind(e);
      return work(await e.session(), async (answer) => {
        const state = await toState(answer);
        await showSettled(e, () => applyState(state));
      });
    });
  }

  /** Registers a view asked after every settlement answer; answers the function that removes it. */
  function followSettlement(view: SettlementView): () => void {
    views.add(view);
    return () => void views.delete(view);
  }

  const controller = {
    workspaceId: deps.workspaceId,
    withSession,
    followSettlement,
    /** The platform bridge the screen opens and saves files through. */
    bridge: () => deps.bridge,
    documents: deps.documents ?? null,
    switchWorkspace,
    loadedFile,
    /** The files loaded, handed to the next workspace's controller (the file stays, the settings follow the workspace). */
    loadedFiles: () => (s.file.peek() ? acceptedFiles : null),
    dispose,
    state: s,
    /** Resolves once the workspace state and presets are in. */
    started: start(),
    columnPresets: () => listedPresets(s.userPresets.value),
    openFile,
    acceptFiles,
    acceptFile: (file: DonationFile) => acceptFiles([file]),
    forgetFile,
    choosePlatform,
    setPayoutEnabled,
    setSeasonConfig,
    setRule,
    renameAgency,
    applyDefaultRate,
    setSourceDeduction,
    assignDonation,
    setRank,
    setMappingOverride,
    reassignColumn,
    setIncludeRepresentative,
    setIncludeUnassigned,
    setSelectedRounds,
    setExcludedPerformers,
    markAnswered,
    isAnswered,
    resetAnswers,
    clearCarryOver,
    keepCarryOver,
    previewPayout,
    notify,
    saveColumnPreset,
    /** Resolves when every engine call asked so far has answered. */
    settled: () => queue.then(() => undefined),
  };
  return controller;
}

export type SettlementController = ReturnType<typeof createSettlementController>;
export type ControllerState = SettlementController['state'];
export type { Signal };
