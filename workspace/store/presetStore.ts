// The column-mapping presets of the settlement screen, kept per account
// ("moasem:presets"); while nobody is signed in they live only in the
// screen's memory.

import type { AccountStorage } from './accountStorage';
import { PRESETS_KEY } from './storageKeys';

export interface AccountPresetStore {
  readonly persistent: boolean;
  load(): unknown;
  /** Throws when storage cannot be written. */
  save(presets: unknown[]): void;
}

export function accountPresetStore(accounts: AccountStorage): AccountPresetStore {
  return {
    get persistent() {
      return accounts.accountId() !== null;
    },
    load() {
      const text = accounts.get(PRESETS_KEY);
      if (!text) return [];
      try {
        return JSON.parse(text);
      } catch {
        return [];
      }
    },
    save(presets) {
      accounts.set(PRESETS_KEY, JSON.stringify(presets));
    },
  };
}
