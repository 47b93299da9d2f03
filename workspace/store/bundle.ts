// All workspaces in one text (the settings file and the vault carry it):
// {"v", "active", "list", "states", "company", "memory"} in that order.

import { payoutStateText, readPayoutState, type PayoutStateJson } from './payoutState';
import type { OpenWorkspaces, WorkspaceEntry, WorkspaceMeta } from './workspaceMeta';

export const BUNDLE_UNREADABLE = '보관함 내용을 읽지 못했어요';

export function bundleVersionMessage(version: string): string {
  return `이 버전이 읽지 못하는 보관함 내용이에요 (v${version}). 앱을 새 버전으로 바꿔 주세요`;
}

export interface WorkspaceBundle {
  v: 2 | 3 | 4;
  active: string;
  list: WorkspaceEntry[];
  states: Record<string, string>;
  company?: unknown;
  memory?: unknown;
}

function hasMemory(memory: unknown): boolean {
  return Array.isArray(memory) && memory.length > 0;
}

export function buildBundle(meta: WorkspaceMeta, open: PayoutStateJson): WorkspaceBundle {
  const states: Record<string, string> = {};
  for (const entry of meta.list) {
    states[entry.id] = entry.id === meta.active ? payoutStateText(open) : (meta.others[entry.id] ?? payoutStateText(readPayoutState(null)));
  }
  const memory = hasMemory(meta.memory);
  const company = meta.company !== undefined && meta.company !== null;
  const bundle: WorkspaceBundle = { v: memory ? 4 : company ? 3 : 2, active: meta.active, list: meta.list, states };
  if (company) bundle.company = meta.company;
  if (memory) bundle.memory = meta.memory;
  return bundle;
}

export function bundleText(bundle: WorkspaceBundle): string {
  return JSON.stringify(bundle);
}

function versionText(v: unknown): string {
  if (v === undefined) return '?';
  if (typeof v === 'string') return v;
  return JSON.stringify(v);
}

function validList(list: unknown): list is WorkspaceEntry[] {
  return (
    Array.isArray(list) &&
    list.length > 0 &&
    list.every((entry) => typeof entry === 'object' && entry !== null && typeof entry.id === 'string' && typeof entry.name === 'string')
  );
}

/** Strict reading: throws Error with the bundle's two messages. */
export function readBundle(text: string): WorkspaceBundle {
  let value: Record<string, unknown>;
  try {
    value = JSON.parse(text);
  } catch {
    throw new Error(BUNDLE_UNREADABLE);
  }
  if (typeof value !== 'object' || value === null || Array.isArray(value)) throw new Error(bundleVersionMessage(versionText(undefined)));
  if (value.v === 1 && typeof value.payout === 'string') {
    return { v: 2, active: 'main', list: [{ id: 'main', name: '기본' }], states: { main: value.payout } };
  }
  const v = value.v;
  const states = value.states;
  const list = value.list;
  if (
    (v === 2 || v === 3 || v === 4) &&
    validList(list) &&
    typeof value.active === 'string' &&
    list.some((entry) => entry.id === value.active) &&
    typeof states === 'object' &&
    states !== null &&
    Object.values(states).every((state) => typeof state === 'string')
  ) {
    const bundle: WorkspaceBundle = {
      v,
      active: value.active,
      list: list.map((entry) => ({ id: entry.id, name: entry.name })),
      states: states as Record<string, string>,
    };
    if (v >= 3 && value.company !== undefined && value.company !== null) bundle.company = value.company;
    if (v === 4 && value.memory !== undefined && value.memory !== null) bundle.memory = value.memory;
    return bundle;
  }
  throw new Error(bundleVersionMessage(versionText(v)));
}

/** The meta and open state a bundle gives. */
export function applyBundle(bundle: WorkspaceBundle): OpenWorkspaces {
  const ids = new Set(bundle.list.map((entry) => entry.id));
  const others: Record<string, string> = {};
  for (const [id, state] of Object.entries(bundle.states)) if (id !== bundle.active && ids.has(id)) others[id] = state;
  const meta: WorkspaceMeta = { active: bundle.active, list: bundle.list, others };
  if (bundle.company !== undefined) meta.company = bundle.company;
  if (bundle.memory !== undefined) meta.memory = bundle.memory;
  return { meta, open: readPayoutState(bundle.states[bundle.active]) };
}
