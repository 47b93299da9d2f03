import { describe, expect, test } from 'vitest';
import { createAccountStorage } from './accountStorage';
import { MemoryStorage } from './memoryStorage';
import { createWorkspaceStore } from './workspaceStore';

function makeStore(account: string | null, storage = new MemoryStorage()) {
  const store = createWorkspaceStore({ accounts: createAccountStorage(storage, account), place: '이 브라우저', now: () => 1, random: () => 0 });
  return { store, storage };
}

describe('the workspace store', () => {
  test('signed out, edits live in memory and nothing is written', () => {
    const { store, storage } = makeStore(null);
    store.add('A팀');
    store.setOpenState({ v: 2, enabled: true });
    expect(store.openName.value).toBe('A팀');
    expect(storage.keys()).toEqual([]);
  });

  test('signed in, every change of the open state and the meta is written', () => {
    const { store, storage } = makeStore('u1');
    store.setOpenState({ v: 2, enabled: true });
    expect(storage.getItem('moasem:payout:v1@u1')).toBe('{"v":2,"enabled":true}');
    store.add('A팀');
    expect(JSON.parse(storage.getItem('moasem:workspaces:v1@u1')!).list.map((e: { name: string }) => e.name)).toEqual(['기본', 'A팀']);
  });

  test('a failed write shows the failure text and the work goes on in memory', () => {
    const { store, storage } = makeStore('u1');
    storage.failWrites = 'The quota has been exceeded.';
    store.setOpenState({ v: 2, enabled: true });
    expect(store.saveError.value).toBe(
      '이 브라우저에 저장하지 못했어요. 창을 닫으면 바꾼 내용이 사라질 수 있어요. 원래 오류: The quota has been exceeded.',
    );
    expect(store.open.value).toEqual({ v: 2, enabled: true });
    storage.failWrites = null;
    store.setOpenState({ v: 2, enabled: false });
    expect(store.saveError.value).toBeNull();
  });

  test('reloading a signed-in window gives back the workspaces', () => {
    const storage = new MemoryStorage();
    const first = makeStore('u1', storage).store;
    first.add('A팀');
    first.setOpenState({ v: 2, marker: 'A' });
    const again = makeStore('u1', storage).store;
    expect(again.openName.value).toBe('A팀');
    expect(again.open.value).toEqual({ v: 2, marker: 'A' });
  });

  test('settings follow the workspace when switching back and forth', () => {
    const { store } = makeStore(null);
    const main = store.activeId.value;
    store.setOpenState({ v: 2, marker: 'main' });
    store.add('B');
    store.setOpenState({ v: 2, marker: 'B' });
    store.switchTo(main);
    expect(store.open.value).toEqual({ v: 2, marker: 'main' });
  });

  test('signing in after working signed out keeps the work and saves it; signing out clears it', () => {
    const { store, storage } = makeStore(null);
    store.setOpenState({ v: 2, marker: 'kept' });
    expect(store.switchAccount('u1')).toBe('keep');
    expect(storage.getItem('moasem:payout:v1@u1')).toBe('{"v":2,"marker":"kept"}');
    expect(store.switchAccount(null)).toBe('reset');
    expect(store.open.value).not.toHaveProperty('marker');
    expect(store.meta.value.list).toEqual([{ id: 'main', name: '기본' }]);
  });

  test('signing in to another account that has data replaces the work', () => {
    const storage = new MemoryStorage();
    storage.setItem('moasem:payout:v1@u2', '{"v":2,"marker":"u2"}');
    const { store } = makeStore('u1', storage);
    store.setOpenState({ v: 2, marker: 'u1' });
    expect(store.switchAccount('u2')).toBe('load');
    expect(store.open.value).toEqual({ v: 2, marker: 'u2' });
  });
});
