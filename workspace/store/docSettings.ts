// The document settings (signature, watermark) kept per account on this
// device. The engine reads them when it builds documents; this holder only
// keeps the stored value, in memory when it cannot be written.

import { signal } from '@preact/signals';
import type { AccountStorage } from './accountStorage';
import { DOC_SETTINGS_KEY } from './storageKeys';
import { DOC_SETTINGS_SAVE_FAILED } from './storeTexts';

export function createDocSettings(accounts: AccountStorage) {
  const read = (): unknown => {
    const text = accounts.get(DOC_SETTINGS_KEY);
    if (!text) return null;
    try {
      return JSON.parse(text);
    } catch {
      return null;
    }
  };
  const value = signal<unknown>(read());
  return {
    value,
    /** Re-reads after an account change. */
    reload() {
      value.value = read();
    },
    /** Null when written (or nobody is signed in); else the failure sentence, the settings staying in memory. */
    set(next: unknown): string | null {
      value.value = next;
      try {
        accounts.set(DOC_SETTINGS_KEY, JSON.stringify(next));
        return null;
      } catch {
        return DOC_SETTINGS_SAVE_FAILED;
      }
    },
  };
}
