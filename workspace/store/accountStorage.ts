// Storage scoped to the signed-in account: while nobody is signed in scoped
// reads give nothing and scoped writes do nothing (the work lives in memory);
// a failed scoped write is raised to the caller.

import { ACCOUNT_SCOPED_KEYS, OLD_PERSIST_FLAG_KEY, accountScopedKey } from './storageKeys';

/** The part of the Web Storage interface the store uses. */
export interface KeyValueStorage {
  getItem(key: string): string | null;
  setItem(key: string, value: string): void;
  removeItem(key: string): void;
  readonly length: number;
  key(index: number): string | null;
}

export type AccountSwitch = 'none' | 'reset' | 'load' | 'keep';

export interface AccountStorage {
  accountId(): string | null;
  subscribe(listener: (accountId: string | null) => void): () => void;
  get(key: string): string | null;
  /** Throws the storage's error; does nothing while nobody is signed in. */
  set(key: string, value: string): void;
  remove(key: string): void;
  switchAccount(accountId: string | null): AccountSwitch;
  /** Removes every scoped key of one account. */
  wipe(accountId: string): void;
}

function safeGet(storage: KeyValueStorage | null, key: string): string | null {
  try {
    return storage ? storage.getItem(key) : null;
  } catch {
    return null;
  }
}

function safeRemove(storage: KeyValueStorage | null, key: string) {
  try {
    storage?.removeItem(key);
  } catch {
    // unreachable storage: nothing to remove
  }
}

/**
 * Copies the unscoped keys to the account when it has none of them yet;
 * all or nothing: on any failure or mismatch every copy made is removed.
 * Returns true when something was migrated.
 */
export function migrateUnscopedKeys(storage: KeyValueStorage, accountId: string): boolean {
  const scoped = (key: string) => accountScopedKey(key, accountId);
  if (ACCOUNT_SCOPED_KEYS.some((key) => safeGet(storage, scoped(key)) !== null)) return false;
  const present = ACCOUNT_SCOPED_KEYS.filter((key) => safeGet(storage, key) !== null);
  if (present.length === 0) return false;
  const made: string[] = [];
  try {
    for (const key of present) {
      const value = storage.getItem(key)!;
      storage.setItem(scoped(key), value);
      made.push(scoped(key));
      if (storage.getItem(scoped(key)) !== value) throw new Error('read back differs');
    }
  } catch {
    for (const key of made) safeRemove(storage, key);
    return false;
  }
  for (const key of present) safeRemove(storage, key);
  return true;
}

function hasAnyScopedKey(storage: KeyValueStorage, accountId: string): boolean {
  return ACCOUNT_SCOPED_KEYS.some((key) => safeGet(storage, accountScopedKey(key, accountId)) !== null);
}

/**
 * `storage` null (unreachable, as in some private modes) behaves as signed
 * out. `initialAccount` is the id of the persisted session, read without a
 * network request.
 */
export function createAccountStorage(storage: KeyValueStorage | null, initialAccount: string | null): AccountStorage {
  let current: string | null = null;
  const listeners = new Set<(accountId: string | null) => void>();
  const announce = () => listeners.forEach((listener) => listener(current));

  function adopt(accountId: string) {
    if (!storage) return;
    safeRemove(storage, OLD_PERSIST_FLAG_KEY);
    migrateUnscopedKeys(storage, accountId);
  }

  if (initialAccount && storage) {
    adopt(initialAccount);
    current = initialAccount;
  }

  return {
    accountId: () => current,
    subscribe(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
    get(key) {
      return current === null ? null : safeGet(storage, accountScopedKey(key, current));
    },
    set(key, value) {
      if (current === null || !storage) return;
      storage.setItem(accountScopedKey(key, current), value);
    },
    remove(key) {
      if (current !== null) safeRemove(storage, accountScopedKey(key, current));
    },
    switchAccount(accountId) {
      if (!storage) accountId = null;
      if (accountId === current) return 'none';
      if (accountId === null) {
        current = null;
        announce();
        return 'reset';
      }
      const before = current;
      adopt(accountId);
      current = accountId;
      announce();
      if (hasAnyScopedKey(storage!, accountId)) return 'load';
      return before === null ? 'keep' : 'reset';
    },
    wipe(accountId) {
      for (const key of ACCOUNT_SCOPED_KEYS) safeRemove(storage, accountScopedKey(key, accountId));
    },
  };
}

/** The window's local storage, or null where it cannot be reached. */
export function pageLocalStorage(): KeyValueStorage | null {
  try {
    const storage = globalThis.localStorage;
    return storage ?? null;
  } catch {
    return null;
  }
}
