import { describe, expect, test } from 'vitest';
import type { HostIpc } from '../../desktop/bridge/detect';
import { desktopSecretStore, NO_PROTECTED_STORE_NOTICE, pageSecretStore, sessionUserName } from './secretStore';

class MemoryStorage {
  items = new Map<string, string>();
  get length() {
    return this.items.size;
  }
  key(index: number) {
    return [...this.items.keys()][index] ?? null;
  }
  getItem(key: string) {
    return this.items.get(key) ?? null;
  }
  setItem(key: string, value: string) {
    this.items.set(key, value);
  }
  removeItem(key: string) {
    this.items.delete(key);
  }
}

/** The host's secret commands over a map; `available` false answers as a machine without a Secret Service. */
function fakeHost(available = true, refuseWrites = false) {
  const secrets = new Map<string, string>();
  const calls: string[] = [];
  const ipc: HostIpc = {
    async invoke(command, args) {
      calls.push(command);
      const a = (args ?? {}) as { name?: string; value?: string; prefix?: string };
      switch (command) {
        case 'secret_status':
          return { available, reason: available ? '' : 'Secret Service에 닿지 못했어요' };
        case 'secret_get':
          return secrets.get(a.name!) ?? null;
        case 'secret_set':
          if (refuseWrites) throw '비밀 보관소에 넣지 못했어요: Cannot create an item in a locked collection';
          secrets.set(a.name!, a.value!);
          return null;
        case 'secret_delete':
          secrets.delete(a.name!);
          return null;
        case 'secret_delete_prefix':
          for (const name of [...secrets.keys()]) if (name.startsWith(a.prefix!)) secrets.delete(name);
          return null;
      }
      throw new Error(`쓸 수 없는 명령이에요: ${command}`);
    },
  };
  return { ipc, secrets, calls };
}

const SESSION_NAME = 'moasem:auth:127.0.0.1:54321';
const session = (id: string) => JSON.stringify({ access_token: 'token', refresh_token: 'refresh', user: { id } });

describe('desktop secret store', () => {
  test('keeps sessions and vault keys in the protected store, and only the user id in the page', async () => {
    const storage = new MemoryStorage();
    const host = fakeHost();
    const store = desktopSecretStore(host.ipc, storage);
    expect(await store.ready()).toBe('protected');
    await store.set(SESSION_NAME, session('u1'));
    await store.set('moasem:vault-key:u1', 'AAEC');
    expect(host.secrets.get(SESSION_NAME)).toBe(session('u1'));
    expect(host.secrets.get('moasem:vault-key:u1')).toBe('AAEC');
    expect([...storage.items.entries()]).toEqual([[sessionUserName(SESSION_NAME), 'u1']]);
    expect(store.storedSessionUser(SESSION_NAME)).toBe('u1');
    expect(await store.get(SESSION_NAME)).toBe(session('u1'));
    expect(store.notice.value).toBeNull();

    await store.remove(SESSION_NAME);
    expect(store.storedSessionUser(SESSION_NAME)).toBeNull();
    expect(storage.items.size).toBe(0);
  });

  test('moves what an earlier version left in the page into the protected store', async () => {
    const storage = new MemoryStorage();
    storage.setItem(SESSION_NAME, session('u1'));
    storage.setItem('moasem:vault-key:u1', 'AAEC');
    storage.setItem('moasem:vault-dirty:u1', '7');
    storage.setItem('moasem:payout:v1@u1', '{}');
    const host = fakeHost();
    const store = desktopSecretStore(host.ipc, storage);
    // Readable at once, before the host has answered.
    expect(store.storedSessionUser(SESSION_NAME)).toBe('u1');
    await store.ready();
    expect(host.secrets.get(SESSION_NAME)).toBe(session('u1'));
    expect(host.secrets.get('moasem:vault-key:u1')).toBe('AAEC');
    expect(storage.getItem(SESSION_NAME)).toBeNull();
    expect(storage.getItem('moasem:vault-key:u1')).toBeNull();
    expect(storage.getItem('moasem:vault-dirty:u1')).toBe('7');
    expect(storage.getItem('moasem:payout:v1@u1')).toBe('{}');
    expect(store.storedSessionUser(SESSION_NAME)).toBe('u1');
  });

  test('removing a prefix clears every user in both places', async () => {
    const storage = new MemoryStorage();
    const host = fakeHost();
    const store = desktopSecretStore(host.ipc, storage);
    await store.set('moasem:vault-key:u1', 'a');
    await store.set('moasem:vault-key:u2', 'b');
    storage.setItem('moasem:vault-key:u3', 'c');
    await store.removePrefix('moasem:vault-key:');
    expect(host.secrets.size).toBe(0);
    expect(storage.items.size).toBe(0);
  });

  test('without a protected store everything stays in the page, with the notice', async () => {
    const storage = new MemoryStorage();
    const host = fakeHost(false);
    const store = desktopSecretStore(host.ipc, storage);
    expect(await store.ready()).toBe('page');
    expect(store.notice.value).toBe(NO_PROTECTED_STORE_NOTICE);
    await store.set(SESSION_NAME, session('u2'));
    expect(storage.getItem(SESSION_NAME)).toBe(session('u2'));
    expect(store.storedSessionUser(SESSION_NAME)).toBe('u2');
    expect(host.calls).toEqual(['secret_status']);
  });

  test('a write the protected store refuses stays in the page, with the notice, and reads back', async () => {
    const storage = new MemoryStorage();
    storage.setItem(sessionUserName(SESSION_NAME), 'someone-before');
    const store = desktopSecretStore(fakeHost(true, true).ipc, storage);
    expect(await store.ready()).toBe('protected');
    await store.set(SESSION_NAME, session('u4'));
    expect(store.notice.value).toBe(NO_PROTECTED_STORE_NOTICE);
    expect(storage.getItem(SESSION_NAME)).toBe(session('u4'));
    expect(await store.get(SESSION_NAME)).toBe(session('u4'));
    expect(store.storedSessionUser(SESSION_NAME)).toBe('u4');
    await store.remove(SESSION_NAME);
    expect(storage.items.size).toBe(0);
  });

  test('a host without the secret commands counts as having no protected store', async () => {
    const store = desktopSecretStore(
      { invoke: () => Promise.reject(new Error('쓸 수 없는 명령이에요: secret_status')) },
      null,
    );
    expect(await store.ready()).toBe('page');
    expect(store.notice.value).toBe(NO_PROTECTED_STORE_NOTICE);
  });
});

describe('browser secret store', () => {
  test('is the page storage itself', async () => {
    const storage = new MemoryStorage();
    const store = pageSecretStore(storage);
    await store.set(SESSION_NAME, session('u3'));
    expect(storage.getItem(SESSION_NAME)).toBe(session('u3'));
    expect(store.storedSessionUser(SESSION_NAME)).toBe('u3');
    expect(store.notice.value).toBeNull();
  });
});
