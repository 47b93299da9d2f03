// The account phase every account screen reads.

export type SyncStatus = 'saved' | 'saving' | 'error' | 'conflict';

export type AccountPhase =
  | { kind: 'off' }
  | { kind: 'checking' }
  | { kind: 'signed-out' }
  | { kind: 'loading'; email: string }
  | { kind: 'load-failed'; email: string; error: string }
  | { kind: 'new'; email: string }
  | { kind: 'locked'; email: string }
  | { kind: 'ready'; email: string; status: SyncStatus };

export function identityOf(phase: AccountPhase): string | null {
  return 'email' in phase ? phase.email : null;
}

/** Keeps the digits of a typed code, at most ten. */
export function codeDigits(text: string): string {
  return text.replace(/\D+/g, '').slice(0, 10);
}
