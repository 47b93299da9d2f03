// A Web Storage stand-in kept in memory (tests, and pages where storage is
// blocked); `failWrites` makes every write throw as a full or locked storage does.

import type { KeyValueStorage } from './accountStorage';

export class MemoryStorage implements KeyValueStorage {
  private items = new Map<string, string>();
  failWrites: string | null = null;
  /** When set, values read back differ from what was written (a broken store). */
  garbleReads = false;

  get length() {
    return this.items.size;
  }
  key(index: number) {
    return [...this.items.keys()][index] ?? null;
  }
  getItem(key: string) {
    const value = this.items.get(key);
    if (value === undefined) return null;
    return this.garbleReads ? `${value}#` : value;
  }
  setItem(key: string, value: string) {
    if (this.failWrites) throw new DOMException(this.failWrites, 'QuotaExceededError');
    this.items.set(key, value);
  }
  removeItem(key: string) {
    this.items.delete(key);
  }
  keys() {
    return [...this.items.keys()].sort();
  }
}
