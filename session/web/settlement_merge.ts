// A session opened with `changes` answers a settlement once in full and then
// only what changed (SettlementChangeAnswer). This keeps what the page holds
// and puts each change in place, so the screens always get a whole
// SettlementAnswer. Bookkeeping only: every amount is the engine's, copied
// into its place; rows and recipients that did not change stay the same
// objects (screens may skip them).

import type {
  StateTextChange,
  SettlementAnswer,
  SettlementChange,
  SettlementChangeAnswer,
  SettlementResult,
} from './session_types';

/** What the page holds of one session's settlement and state. */
export interface HeldSettlement {
  /** Revision of the last answer put in place (0: none yet). */
  revision: number;
  result: SettlementResult | null;
  /** Revision of the last answer that carried the state. */
  stateRevision: number;
  stateText: string | null;
  /** `stateText` read, once a change needs it. */
  state: Record<string, unknown> | null;
}

export const emptyHeld = (): HeldSettlement => ({
  revision: 0,
  result: null,
  stateRevision: 0,
  stateText: null,
  state: null,
});

/** A change whose base the page does not hold: the whole settlement must be asked for again. */
export class SettlementGap extends Error {
  constructor() {
    super('settlement answers out of step');
  }
}

type Placed = { at: number; set?: Record<string, unknown>; drop?: string[] };

function placeAll<T extends object>(list: readonly T[], count: number, changes: readonly Placed[], whole: string): T[] {
  const out = list.slice(0, count);
  for (const change of changes) {
    const replacement = (change as Record<string, unknown>)[whole] as T | undefined;
    if (replacement !== undefined) {
      out[change.at] = replacement;
      continue;
    }
    const before = out[change.at];
    if (before === undefined) throw new SettlementGap();
    const next = { ...before, ...change.set } as Record<string, unknown>;
    for (const key of change.drop ?? []) delete next[key];
    out[change.at] = next as T;
  }
  if (out.length !== count) throw new SettlementGap();
  return out;
}

/** The settlement `change` makes of `before` (members in the order the engine writes them). */
export function applySettlementChange(before: SettlementResult, change: SettlementChange): SettlementResult {
  const next = {
    config: change.config ?? before.config,
    rows: placeAll(before.rows, change.rowCount, change.rows, 'row'),
    recipients: placeAll(before.recipients, change.recipientCount, change.recipients, 'recipient'),
    checks: placeAll(before.checks, change.checkCount, change.checks, 'check'),
  } as SettlementResult;
  if (change.excluded) next.excluded = change.excluded;
  next.summary = change.summary;
  return next;
}

/** The state `change` makes of `before` (the state text read as JSON). */
export function applyStateChange(before: Record<string, unknown>, change: StateTextChange): Record<string, unknown> {
  const next: Record<string, unknown> = { ...before };
  for (const [key, value] of Object.entries(change.set)) {
    if (value === null) delete next[key];
    else next[key] = value;
  }
  const ruleChanges = Object.entries(change.rules);
  if (ruleChanges.length > 0) {
    const rules: Record<string, unknown> = { ...(next.rules as Record<string, unknown>) };
    for (const [name, rule] of ruleChanges) {
      if (rule === null) delete rules[name];
      else rules[name] = rule;
    }
    next.rules = rules;
  }
  return next;
}

/**
 * The whole answer a wire answer stands for, and `held` moved on to it.
 * Throws SettlementGap (leaving `held` as it was) when a change's base is
 * not what the page holds.
 */
export function takeSettlementAnswer(held: HeldSettlement, wire: SettlementChangeAnswer): SettlementAnswer {
  let result: SettlementResult | null;
  let revision: number;
  if (wire.change) {
    if (!held.result || held.revision !== wire.change.base) throw new SettlementGap();
    result = applySettlementChange(held.result, wire.change);
    revision = wire.change.revision;
  } else {
    result = wire.result ?? null;
    // A whole settlement without a number: the next change cannot be based on it.
    revision = wire.revision ?? 0;
  }
  let stateText = held.stateText;
  let state = held.state;
  let stateRevision = held.stateRevision;
  if (wire.stateChange) {
    if (held.stateText === null || held.stateRevision !== wire.stateChange.base) throw new SettlementGap();
    const changed = wire.stateChange;
    if (Object.keys(changed.set).length > 0 || Object.keys(changed.rules).length > 0) {
      state = applyStateChange(state ?? (JSON.parse(held.stateText) as Record<string, unknown>), changed);
      stateText = JSON.stringify(state);
    }
    stateRevision = revision;
  } else if (wire.state !== undefined) {
    stateText = wire.state;
    state = null;
    stateRevision = revision;
  }
  Object.assign(held, { revision, result, stateText, state, stateRevision });
  const answer: SettlementAnswer = { result, passKey: wire.passKey };
  if (wire.state !== undefined || wire.stateChange) answer.state = stateText!;
  answer.revision = revision;
  return answer;
}
