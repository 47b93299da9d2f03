// Where the store learns who is signed in. The sign-in layer provides the
// real one; until it exists nobody is ever signed in.

export interface AccountLayer {
  /** The persisted session's user id, read without a network request; null when none. */
  initialAccountId(): string | null;
  /** Called whenever the sign-in state settles; returns the unsubscribe function. */
  onAccountChange(listener: (accountId: string | null) => void): () => void;
}

export const signedOut: AccountLayer = {
  initialAccountId: () => null,
  onAccountChange: () => () => {},
};

/**
 * A fixed account, for the browser tests of the signed-in store until the
 * sign-in layer lands: only test builds read it.
 */
export function accountLayerForPage(): AccountLayer {
  if (import.meta.env.MODE === 'test') {
    const id = (globalThis as { __MOASEM_TEST_ACCOUNT__?: unknown }).__MOASEM_TEST_ACCOUNT__;
    if (typeof id === 'string' && id !== '') return { initialAccountId: () => id, onAccountChange: () => () => {} };
  }
  return signedOut;
}
