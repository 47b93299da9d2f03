// The path to come back to after signing in, kept in the window's storage.
// Only paths starting with a single "/" are stored or used, so a crafted
// value can never send the window to another site.

import { LOGIN_RETURN_KEY } from '../store/storageKeys';

type WindowStorage = Pick<Storage, 'getItem' | 'setItem' | 'removeItem'>;

export function isSafeReturnPath(path: string): boolean {
  return path.startsWith('/') && !path.startsWith('//') && !path.startsWith('/\\');
}

export function rememberLoginReturn(storage: WindowStorage | null, path: string) {
  if (!isSafeReturnPath(path)) return;
  try {
    storage?.setItem(LOGIN_RETURN_KEY, path);
  } catch {
    // without window storage the sign-in simply stays where it lands
  }
}

/** The stored path when it differs from the current address (and is safe); the entry is used up. */
export function takeLoginReturn(storage: WindowStorage | null, current: string): string | null {
  let stored: string | null;
  try {
    stored = storage?.getItem(LOGIN_RETURN_KEY) ?? null;
    storage?.removeItem(LOGIN_RETURN_KEY);
  } catch {
    return null;
  }
  if (!stored || !isSafeReturnPath(stored) || stored === current) return null;
  return stored;
}
