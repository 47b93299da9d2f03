// At most one file waiting for the user to confirm a share from the strip,
// because the first share attempt came too late after the user's click.

import { shareFile } from './shareSheet';

export interface PendingShare {
  fileName: string;
  file: File;
}

let current: { share: PendingShare; settle: (shared: boolean) => void } | null = null;
const listeners = new Set<() => void>();

function notify(): void {
  for (const listener of [...listeners]) listener();
}

export function pendingShare(): PendingShare | null {
  return current?.share ?? null;
}

/** Returns the unsubscribe function. */
export function onPendingShareChange(listener: () => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

/** Records the file as pending (a previous one settles as false) and waits for the user. */
export function waitForShareConfirmation(file: File): Promise<boolean> {
  if (current) {
    const previous = current;
    current = null;
    previous.settle(false);
  }
  return new Promise<boolean>((resolve) => {
    current = { share: { fileName: file.name, file }, settle: resolve };
    notify();
  });
}

export function settlePendingShare(shared: boolean): void {
  if (!current) return;
  const { settle } = current;
  current = null;
  settle(shared);
  notify();
}

/** The strip's share button: shares again from this click. */
export async function retryPendingShare(): Promise<void> {
  const pending = current;
  if (!pending) return;
  const answer = await shareFile(pending.share.file);
  if (current === pending) settlePendingShare(answer === true);
}
