// One synchronised row: edits pushed here are saved after a pause, each
// write conditional on the revision the device last saw.

export type SaveAnswer =
  { kind: 'saved'; rev: number; at: string } | { kind: 'conflict' } | { kind: 'error'; error: string };

export type EngineStatus =
  { kind: 'saving' } | { kind: 'saved'; at: string } | { kind: 'conflict' } | { kind: 'error'; error: string };

export const SAVE_PAUSE_MS = 1200;
export const RETRY_DELAYS_MS = [5000, 15000, 30000, 60000];

export interface Timers {
  set(run: () => void, ms: number): unknown;
  clear(handle: unknown): void;
}

const realTimers: Timers = {
  set: (run, ms) => setTimeout(run, ms),
  clear: (handle) => clearTimeout(handle as ReturnType<typeof setTimeout>),
};

export interface SyncEngineOptions {
  rev: number;
  lastSaved: string;
  /** Seals the text and sends it as a conditional update on `rev`. */
  save(text: string, rev: number): Promise<SaveAnswer>;
  onStatus(status: EngineStatus): void;
  /** The revision unsaved edits are based on, or null when everything is saved. */
  onDirty(rev: number | null): void;
  timers?: Timers;
}

export function createSyncEngine({
  rev: startRev,
  lastSaved: startSaved,
  save,
  onStatus,
  onDirty,
  timers = realTimers,
}: SyncEngineOptions) {
  let rev = startRev;
  let lastSaved = startSaved;
  let pending: string | null = null;
  let dirty = false;
  let inFlight = false;
  let conflict = false;
  let stopped = false;
  let failures = 0;
  let timer: unknown = null;

  const setDirty = (value: number | null) => {
    dirty = value !== null;
    onDirty(value);
  };
  const schedule = (ms: number) => {
    if (timer !== null) timers.clear(timer);
    timer = timers.set(() => {
      timer = null;
      void run();
    }, ms);
  };
  const cancel = () => {
    if (timer !== null) timers.clear(timer);
    timer = null;
  };

  async function run() {
    if (inFlight || conflict || stopped || pending === null) return;
    if (pending === lastSaved) {
      pending = null;
      setDirty(null);
      return;
    }
    const sent = pending;
    inFlight = true;
    onStatus({ kind: 'saving' });
    let answer: SaveAnswer;
    try {
      answer = await save(sent, rev);
    } catch (error) {
      answer = { kind: 'error', error: error instanceof Error ? error.message : String(error) };
    }
    inFlight = false;
    if (stopped) return;
    if (answer.kind === 'saved') {
      failures = 0;
      rev = answer.rev;
      lastSaved = sent;
      if (pending === sent) pending = null;
      setDirty(pending === null ? null : rev);
      onStatus({ kind: 'saved', at: answer.at });
      if (pending !== null) schedule(SAVE_PAUSE_MS);
    } else if (answer.kind === 'conflict') {
      conflict = true;
      onStatus({ kind: 'conflict' });
    } else {
      onStatus({ kind: 'error', error: answer.error });
      schedule(RETRY_DELAYS_MS[Math.min(failures, RETRY_DELAYS_MS.length - 1)]);
      failures += 1;
    }
  }

  return {
    push(text: string) {
      if (stopped) return;
      pending = text;
      if (text !== lastSaved && !dirty) setDirty(rev);
      if (!conflict && !inFlight) schedule(SAVE_PAUSE_MS);
    },
    drop() {
      cancel();
      pending = null;
      setDirty(null);
    },
    halt() {
      conflict = true;
      cancel();
      onStatus({ kind: 'conflict' });
    },
    retry() {
      if (stopped || conflict) return;
      cancel();
      void run();
    },
    reset(nextRev: number, saved: string) {
      rev = nextRev;
      lastSaved = saved;
      pending = null;
      conflict = false;
      setDirty(null);
    },
    stop() {
      stopped = true;
      cancel();
    },
    get rev() {
      return rev;
    },
  };
}

export type SyncEngine = ReturnType<typeof createSyncEngine>;
