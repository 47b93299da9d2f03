// The open workspace's PayoutState as the page holds it: a JSON object whose
// cleaning and meaning belong to the engine (it reads every state
// tolerantly). The page only keeps it, stores its text, and merges edits.

export type PayoutStateJson = Record<string, unknown>;

export function defaultPayoutState(): PayoutStateJson {
  return { v: 2, enabled: false, rules: {}, answered: [], paid: {}, finals: {} };
}

function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

/** A stored text read back: invalid JSON or a non-object gives the default state. */
export function readPayoutState(text: string | null | undefined): PayoutStateJson {
  if (!text) return defaultPayoutState();
  try {
    const value: unknown = JSON.parse(text);
    return isRecord(value) ? value : defaultPayoutState();
  } catch {
    return defaultPayoutState();
  }
}

export function payoutStateText(state: PayoutStateJson): string {
  return JSON.stringify(state);
}

export function rulesOf(state: PayoutStateJson): Record<string, Record<string, unknown>> {
  const rules = state.rules;
  if (!isRecord(rules)) return {};
  const kept: Record<string, Record<string, unknown>> = {};
  for (const [name, rule] of Object.entries(rules)) if (isRecord(rule)) kept[name] = rule;
  return kept;
}

/** Merges a patch into one BJ's rule; a BJ without a rule gets one (the engine fills the defaults). */
export function withRulePatch(state: PayoutStateJson, name: string, patch: Record<string, unknown>): PayoutStateJson {
  const rules = rulesOf(state);
  const merged: Record<string, unknown> = { ...(rules[name] ?? {}) };
  for (const [key, value] of Object.entries(patch)) {
    if (value === undefined) delete merged[key];
    else merged[key] = value;
  }
  return { ...state, rules: { ...rules, [name]: merged } };
}

export function configOf(state: PayoutStateJson): Record<string, unknown> {
  return isRecord(state.config) ? state.config : {};
}

export function withConfigPatch(state: PayoutStateJson, patch: Record<string, unknown>): PayoutStateJson {
  return { ...state, config: { ...configOf(state), ...patch } };
}
