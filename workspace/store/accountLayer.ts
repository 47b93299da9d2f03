// Where the store learns who is signed in: the account controller
// (account/session) is the real one.

export interface AccountLayer {
  /** The persisted session's user id, read without a network request; null when none. */
  initialAccountId(): string | null;
  /** Called whenever the sign-in state settles; returns the unsubscribe function. */
  onAccountChange(listener: (accountId: string | null) => void): () => void;
  /**
   * Called when the user signs out with "clear this device", after the store
   * was told that nobody is signed in: the store erases that account's keys.
   */
  onDeviceCleared?(listener: (accountId: string) => void): () => void;
}

export const signedOut: AccountLayer = {
  initialAccountId: () => null,
  onAccountChange: () => () => {},
};

/**
 * The page's account layer; test builds may fix the account instead, for the
 * browser tests of the signed-in store.
 */
export function accountLayerForPage(signedIn: AccountLayer = signedOut): AccountLayer {
  if (import.meta.env.MODE === 'test') {
    const id = (globalThis as { __MOASEM_TEST_ACCOUNT__?: unknown }).__MOASEM_TEST_ACCOUNT__;
    if (typeof id === 'string' && id !== '') return { initialAccountId: () => id, onAccountChange: () => () => {} };
  }
  return signedIn;
}
