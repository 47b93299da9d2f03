import { describe, expect, test } from 'vitest';
import { createAccountStorage, migrateUnscopedKeys } from './accountStorage';
import { MemoryStorage } from './memoryStorage';
import { ACCOUNT_SCOPED_KEYS, OLD_PERSIST_FLAG_KEY } from './storageKeys';

function storageWith(entries: Record<string, string>) {
  const storage = new MemoryStorage();
  for (const [key, value] of Object.entries(entries)) storage.setItem(key, value);
  return storage;
}

describe('account-scoped storage', () => {
  test('the eight scoped keys are the stored records', () => {
    expect(ACCOUNT_SCOPED_KEYS).toEqual([
      'moasem:payout:v1',
      'moasem:workspaces:v1',
      'moasem:presets',
      'moasem:doc-settings',
      'moasem:notebook:v1',
      'mo.tools.bj-season.v1',
      'mo.tools.quote.supplier.v1',
      'mo.tools.slip.payer.v1',
    ]);
  });

  test('signed out, scoped reads give nothing and writes do nothing', () => {
    const storage = storageWith({ 'moasem:presets': '[]' });
    const accounts = createAccountStorage(storage, null);
    expect(accounts.get('moasem:presets')).toBeNull();
    accounts.set('moasem:payout:v1', '{}');
    expect(storage.keys()).toEqual(['moasem:presets']);
  });

  test('signed in, keys carry "@" and the account id', () => {
    const storage = new MemoryStorage();
    const accounts = createAccountStorage(storage, 'u1');
    accounts.set('moasem:payout:v1', '{"v":2}');
    expect(storage.getItem('moasem:payout:v1@u1')).toBe('{"v":2}');
    expect(accounts.get('moasem:payout:v1')).toBe('{"v":2}');
  });

  test('a failed scoped write is raised to the caller', () => {
    const storage = new MemoryStorage();
    const accounts = createAccountStorage(storage, 'u1');
    storage.failWrites = 'full';
    expect(() => accounts.set('moasem:payout:v1', '{}')).toThrow('full');
  });

  test('at start a found account removes the old persist flag and migrates', () => {
    const storage = storageWith({
      [OLD_PERSIST_FLAG_KEY]: '1',
      'moasem:payout:v1': 'P',
      'mo.tools.quote.supplier.v1': 'Q',
    });
    createAccountStorage(storage, 'u1');
    expect(storage.keys()).toEqual(['mo.tools.quote.supplier.v1@u1', 'moasem:payout:v1@u1']);
  });

  test('unreachable storage behaves as signed out', () => {
    const accounts = createAccountStorage(null, 'u1');
    expect(accounts.accountId()).toBeNull();
    expect(accounts.switchAccount('u2')).toBe('none');
  });
});

describe('migration of unscoped keys', () => {
  test('copies every unscoped value and removes the originals', () => {
    const storage = storageWith({
      'moasem:payout:v1': 'P',
      'moasem:workspaces:v1': 'W',
      'moasem:overview-view': 'won',
    });
    expect(migrateUnscopedKeys(storage, 'u1')).toBe(true);
    expect(storage.keys()).toEqual(['moasem:overview-view', 'moasem:payout:v1@u1', 'moasem:workspaces:v1@u1']);
  });

  test('does nothing when the account already has one of the keys', () => {
    const storage = storageWith({ 'moasem:payout:v1': 'P', 'moasem:presets@u1': '[]' });
    expect(migrateUnscopedKeys(storage, 'u1')).toBe(false);
    expect(storage.keys()).toEqual(['moasem:payout:v1', 'moasem:presets@u1']);
  });

  test('a read-back mismatch removes every copy made and keeps the originals', () => {
    const storage = storageWith({ 'moasem:payout:v1': 'P', 'moasem:workspaces:v1': 'W' });
    storage.garbleReads = true;
    expect(migrateUnscopedKeys(storage, 'u1')).toBe(false);
    storage.garbleReads = false;
    expect(storage.keys()).toEqual(['moasem:payout:v1', 'moasem:workspaces:v1']);
  });

  test('a failed write migrates nothing', () => {
    const storage = storageWith({ 'moasem:payout:v1': 'P' });
    storage.failWrites = 'full';
    expect(migrateUnscopedKeys(storage, 'u1')).toBe(false);
    expect(storage.keys()).toEqual(['moasem:payout:v1']);
  });
});

describe('switching account', () => {
  test('same id is none, signing out is reset', () => {
    const accounts = createAccountStorage(new MemoryStorage(), 'u1');
    expect(accounts.switchAccount('u1')).toBe('none');
    expect(accounts.switchAccount(null)).toBe('reset');
    expect(accounts.accountId()).toBeNull();
  });

  test('signing in to an empty account after working signed out keeps the work', () => {
    const accounts = createAccountStorage(new MemoryStorage(), null);
    expect(accounts.switchAccount('u1')).toBe('keep');
  });

  test('an account with stored data loads', () => {
    const storage = storageWith({ 'moasem:workspaces:v1@u2': '{}' });
    const accounts = createAccountStorage(storage, 'u1');
    expect(accounts.switchAccount('u2')).toBe('load');
  });

  test('another empty account after a signed-in one resets', () => {
    const accounts = createAccountStorage(new MemoryStorage(), 'u1');
    expect(accounts.switchAccount('u2')).toBe('reset');
  });

  test('signing in migrates unscoped keys first, so they load', () => {
    const storage = storageWith({ 'moasem:payout:v1': 'P', [OLD_PERSIST_FLAG_KEY]: '1' });
    const accounts = createAccountStorage(storage, null);
    expect(accounts.switchAccount('u3')).toBe('load');
    expect(storage.keys()).toEqual(['moasem:payout:v1@u3']);
  });

  test('wipe removes one account only', () => {
    const storage = storageWith({ 'moasem:payout:v1@u1': 'a', 'moasem:payout:v1@u2': 'b', 'moasem:presets@u1': 'c' });
    createAccountStorage(storage, null).wipe('u1');
    expect(storage.keys()).toEqual(['moasem:payout:v1@u2']);
  });
});
