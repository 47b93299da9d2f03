// The workspace records are read, cleaned, changed, bundled and sealed by the
// engine (workspace/records in C++), reached through the session client in
// its worker. The store only keeps the texts the engine answers and writes
// them to storage.

import type { EngineClient, WorkspacesAnswer } from '../../session/web/client';

export type { WorkspacesAnswer };

/** The part of the engine client the store uses. */
export type WorkspaceRecords = Pick<EngineClient, 'call'>;

/** Base64 of four random bytes, for new workspace ids. */
export function randomBase64(bytes: Uint8Array = crypto.getRandomValues(new Uint8Array(4))): string {
  return btoa(String.fromCharCode(...bytes));
}

/** "YYYY-MM-DD" of the local date. */
export function localDate(date: Date): string {
  const pad = (n: number) => String(n).padStart(2, '0');
  return `${date.getFullYear()}-${pad(date.getMonth() + 1)}-${pad(date.getDate())}`;
}
