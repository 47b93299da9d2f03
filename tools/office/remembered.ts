// A record the tools keep for the signed-in member only (the slip's payer,
// the quote's supplier, the season plan): read when the member changes,
// written after every change, nothing kept while nobody is signed in.
//
// On a member change: signing out, or another member with nothing stored,
// gives the empty record; a member with a stored entry gets it; signing in
// from the signed-out state with nothing stored keeps what is on screen and
// stores it for the member.

import { useEffect, useRef, useState } from 'preact/hooks';
import { toolServices } from '../toolServices';

export type MemberChange = 'empty' | 'load' | 'keep';

/** What a member change does to a remembered record. */
export function afterMemberChange(before: string | null, next: string | null, nextHasStored: boolean): MemberChange {
  if (next === null) return 'empty';
  if (nextHasStored) return 'load';
  return before === null ? 'keep' : 'empty';
}

export interface MemberRecordOptions<T> {
  key: string;
  empty: () => T;
  /** The stored text read back; null when unusable. */
  read: (text: string) => T | null;
  /** The text to store, or null to remove the entry. */
  write: (value: T) => string | null;
}

/** The record, its setter, and a count of member changes that replaced it. */
export function useMemberRecord<T>({
  key,
  empty,
  read,
  write,
}: MemberRecordOptions<T>): [T, (next: T) => void, number] {
  const accounts = toolServices().accounts;
  const stored = () => {
    const text = accounts?.get(key) ?? null;
    return text === null ? null : read(text);
  };
  const [value, setValue] = useState<T>(() => stored() ?? empty());
  const [replaced, setReplaced] = useState(0);
  const current = useRef(value);
  current.current = value;

  const save = (next: T) => {
    const text = write(next);
    try {
      if (text === null) accounts?.remove(key);
      else accounts?.set(key, text);
    } catch {
      // A full or unreachable storage: the record still lives on this page.
    }
  };

  useEffect(() => {
    if (!accounts) return;
    let member = accounts.accountId();
    return accounts.subscribe((next) => {
      const before = member;
      member = next;
      const outcome = afterMemberChange(before, next, stored() !== null);
      if (outcome === 'keep') {
        save(current.current);
        return;
      }
      setValue(outcome === 'load' ? (stored() ?? empty()) : empty());
      setReplaced((n) => n + 1);
    });
  }, [accounts, key]);

  return [
    value,
    (next: T) => {
      setValue(next);
      save(next);
    },
    replaced,
  ];
}

/** A record of string fields: only string values are read back; stored while any field is not blank. */
export function stringFieldsRecord<K extends string>(
  key: string,
  fields: readonly K[],
): MemberRecordOptions<Record<K, string>> {
  const empty = () => Object.fromEntries(fields.map((f) => [f, ''])) as Record<K, string>;
  return {
    key,
    empty,
    read(text) {
      let parsed: unknown;
      try {
        parsed = JSON.parse(text);
      } catch {
        return null;
      }
      if (typeof parsed !== 'object' || parsed === null || Array.isArray(parsed)) return null;
      const out = empty();
      for (const f of fields) {
        const v = (parsed as Record<string, unknown>)[f];
        if (typeof v === 'string') out[f] = v;
      }
      return out;
    },
    write: (value) => (fields.some((f) => value[f].trim() !== '') ? JSON.stringify(value) : null),
  };
}
