// A team's store is saved as two rows: a splitter takes each pushed store,
// waits for the edits to settle, splits it and hands the team text and the
// owner-only text to their own sync engines.

import type { EngineStatus, SyncEngine, Timers } from '../vault/syncEngine';

export const SPLIT_PAUSE_MS = 400;

const realTimers: Timers = {
  set: (run, ms) => setTimeout(run, ms),
  clear: (handle) => clearTimeout(handle as ReturnType<typeof setTimeout>),
};

export interface TeamParts {
  team: string;
  owner: string;
}

/** The first of conflict, error, saving either engine reports; else saved at the later time. */
export function combinedStatus(team: EngineStatus, owner: EngineStatus | null): EngineStatus {
  const both = owner ? [team, owner] : [team];
  for (const kind of ['conflict', 'error', 'saving'] as const) {
    const found = both.find((s) => s.kind === kind);
    if (found) return found;
  }
  const times = both.map((s) => (s.kind === 'saved' ? s.at : ''));
  return { kind: 'saved', at: times.reduce((a, b) => (Date.parse(b) > Date.parse(a) ? b : a)) };
}

export function createTeamSplitter({
  split,
  team,
  owner,
  onSplitError,
  timers = realTimers,
}: {
  split(store: string): Promise<TeamParts>;
  team: SyncEngine;
  owner: SyncEngine | null;
  /** A store that cannot be split is reported, never saved in part. */
  onSplitError(error: unknown): void;
  timers?: Timers;
}) {
  let timer: unknown = null;
  let stopped = false;
  let latest = 0;

  const cancel = () => {
    if (timer !== null) timers.clear(timer);
    timer = null;
  };
  const splitAndPush = async (store: string) => {
    const mine = ++latest;
    let parts: TeamParts;
    try {
      parts = await split(store);
    } catch (error) {
      if (!stopped && mine === latest) onSplitError(error);
      return;
    }
    // A later push supersedes this one; a stopped pair saves nothing more.
    if (stopped || mine !== latest) return;
    team.push(parts.team);
    owner?.push(parts.owner);
  };

  return {
    push(store: string) {
      if (stopped) return;
      cancel();
      timer = timers.set(() => {
        timer = null;
        void splitAndPush(store);
      }, SPLIT_PAUSE_MS);
    },
    pushNow(store: string) {
      if (stopped) return;
      cancel();
      return splitAndPush(store);
    },
    drop() {
      cancel();
      latest++;
      team.drop();
      owner?.drop();
    },
    retry() {
      team.retry();
      owner?.retry();
    },
    halt() {
      team.halt();
    },
    stop() {
      stopped = true;
      cancel();
      team.stop();
      owner?.stop();
    },
  };
}

export type TeamSplitter = ReturnType<typeof createTeamSplitter>;
