// The workspace list and the operations on it. The open workspace's state is
// held apart; the others' states sit in `others` as text.

import { defaultPayoutState, payoutStateText, readPayoutState, type PayoutStateJson } from './payoutState';

export interface WorkspaceEntry {
  id: string;
  name: string;
}

export interface WorkspaceMeta {
  active: string;
  list: WorkspaceEntry[];
  others: Record<string, string>;
  /** The crew's business figures and the assistant's notes: kept as the engine wrote them. */
  company?: unknown;
  memory?: unknown;
}

export interface OpenWorkspaces {
  meta: WorkspaceMeta;
  open: PayoutStateJson;
}

export function defaultMeta(): WorkspaceMeta {
  return { active: 'main', list: [{ id: 'main', name: '기본' }], others: {} };
}

function isEntry(value: unknown): value is WorkspaceEntry {
  return (
    typeof value === 'object' &&
    value !== null &&
    typeof (value as WorkspaceEntry).id === 'string' &&
    typeof (value as WorkspaceEntry).name === 'string'
  );
}

/** Tolerant reading of the stored meta (JSON without a version field). */
export function readMeta(text: string | null | undefined): WorkspaceMeta {
  let value: Record<string, unknown>;
  try {
    value = text ? JSON.parse(text) : null;
  } catch {
    return defaultMeta();
  }
  if (typeof value !== 'object' || value === null) return defaultMeta();
  const rawList = value.list;
  if (!Array.isArray(rawList) || rawList.length === 0 || !rawList.every(isEntry)) return defaultMeta();
  const list = rawList.map((entry) => ({ id: entry.id, name: entry.name }));
  const ids = new Set(list.map((entry) => entry.id));
  const active = typeof value.active === 'string' && ids.has(value.active) ? value.active : list[0]!.id;
  const others: Record<string, string> = {};
  const rawOthers = value.others;
  if (typeof rawOthers === 'object' && rawOthers !== null) {
    for (const [id, state] of Object.entries(rawOthers)) {
      if (typeof state === 'string' && ids.has(id) && id !== active) others[id] = state;
    }
  }
  const meta: WorkspaceMeta = { active, list, others };
  if (value.company !== undefined && value.company !== null) meta.company = value.company;
  if (value.memory !== undefined && value.memory !== null) meta.memory = value.memory;
  return meta;
}

export function metaText(meta: WorkspaceMeta): string {
  return JSON.stringify(meta);
}

export function activeName(meta: WorkspaceMeta): string {
  return meta.list.find((entry) => entry.id === meta.active)?.name ?? '';
}

/** Ignored (unchanged) for the active or an unknown id. */
export function switchWorkspace(ws: OpenWorkspaces, id: string): OpenWorkspaces {
  if (id === ws.meta.active || !ws.meta.list.some((entry) => entry.id === id)) return ws;
  const others = { ...ws.meta.others, [ws.meta.active]: payoutStateText(ws.open) };
  const target = others[id];
  delete others[id];
  return { meta: { ...ws.meta, active: id, others }, open: target === undefined ? defaultPayoutState() : readPayoutState(target) };
}

export function addWorkspace(ws: OpenWorkspaces, name: string, newId: string): OpenWorkspaces {
  if (ws.meta.list.some((entry) => entry.id === newId)) return ws;
  const trimmed = name.trim() || `작업공간 ${ws.meta.list.length + 1}`;
  const added = { ...ws, meta: { ...ws.meta, list: [...ws.meta.list, { id: newId, name: trimmed }] } };
  return switchWorkspace(added, newId);
}

export function renameWorkspace(meta: WorkspaceMeta, id: string, name: string): WorkspaceMeta {
  const trimmed = name.trim();
  if (!trimmed || !meta.list.some((entry) => entry.id === id)) return meta;
  return { ...meta, list: meta.list.map((entry) => (entry.id === id ? { id, name: trimmed } : entry)) };
}

/** Refused for the only workspace or an unknown id; removing the open one opens the first other. */
export function removeWorkspace(ws: OpenWorkspaces, id: string): OpenWorkspaces {
  const list = ws.meta.list;
  if (list.length <= 1 || !list.some((entry) => entry.id === id)) return ws;
  let next = ws;
  if (id === ws.meta.active) next = switchWorkspace(ws, list.find((entry) => entry.id !== id)!.id);
  const others = { ...next.meta.others };
  delete others[id];
  return { ...next, meta: { ...next.meta, list: next.meta.list.filter((entry) => entry.id !== id), others } };
}

/** An edit of one workspace's state: the open one directly, another through its stored text. */
export function editWorkspaceState(
  ws: OpenWorkspaces,
  id: string,
  edit: (state: PayoutStateJson) => PayoutStateJson | null,
): OpenWorkspaces {
  if (id === ws.meta.active) {
    const open = edit(ws.open);
    return open ? { ...ws, open } : ws;
  }
  if (!ws.meta.list.some((entry) => entry.id === id)) return ws;
  const edited = edit(readPayoutState(ws.meta.others[id]));
  if (!edited) return ws;
  return { ...ws, meta: { ...ws.meta, others: { ...ws.meta.others, [id]: payoutStateText(edited) } } };
}

/** "w" + base-36 time + 4 random base-36 characters. */
export function newWorkspaceId(nowMs: number, random: () => number = Math.random): string {
  let tail = '';
  for (let i = 0; i < 4; i++) tail += Math.floor(random() * 36).toString(36);
  return `w${nowMs.toString(36)}${tail}`;
}
