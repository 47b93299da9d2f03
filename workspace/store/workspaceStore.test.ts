import { describe, expect, test } from 'vitest';
import { createAccountStorage } from './accountStorage';
import { MemoryStorage } from './memoryStorage';
import type { WorkspaceRecords } from './records';
import { createWorkspaceStore } from './workspaceStore';

// A stand-in for the engine's workspace operations: the meta text is the list
// as JSON; enough to see what the store keeps and writes.
function fakeRecords(): WorkspaceRecords & { calls: string[] } {
  const calls: string[] = [];
  const read = (meta: string) =>
    meta ? JSON.parse(meta) : { active: 'main', list: [{ id: 'main', name: '기본' }], others: {} };
  const answer = (
    m: { active: string; list: { id: string; name: string }[]; others: Record<string, string> },
    open: string,
    changed = true,
  ) => ({
    meta: JSON.stringify(m),
    open,
    active: m.active,
    list: m.list,
    changed,
  });
  const ops: Record<string, (a: any) => unknown> = {
    readWorkspaces: (a) => answer(read(a.meta), a.open || '{"v":2}'),
    addWorkspace: (a) => {
      const m = read(a.meta);
      const id = `w${a.nowMs}`;
      m.others[m.active] = a.open;
      m.list.push({ id, name: a.name.trim() || `작업공간 ${m.list.length + 1}` });
      m.active = id;
      return answer(m, '{"v":2}');
    },
    switchWorkspace: (a) => {
      const m = read(a.meta);
      if (a.id === m.active) return answer(m, a.open, false);
      m.others[m.active] = a.open;
      const open = m.others[a.id] ?? '{"v":2}';
      delete m.others[a.id];
      m.active = a.id;
      return answer(m, open);
    },
    setCompanyRecord: (a) => {
      const m = read(a.meta);
      if (a.company) m.company = a.company;
      else delete m.company;
      return answer(m, a.open);
    },
    renameWorkspace: (a) => {
      const m = read(a.meta);
      m.list = m.list.map((e: { id: string; name: string }) => (e.id === a.id ? { id: e.id, name: a.name } : e));
      return answer(m, a.open);
    },
  };
  return {
    calls,
    call: (async (op: string, args: unknown) => {
      calls.push(op);
      await Promise.resolve();
      return ops[op]!(args);
    }) as WorkspaceRecords['call'],
  };
}

function makeStore(account: string | null, storage = new MemoryStorage(), records = fakeRecords()) {
  let clock = 1;
  const store = createWorkspaceStore({
    accounts: createAccountStorage(storage, account),
    records,
    place: '이 브라우저',
    now: () => clock++,
    random: () => 'AAAAAA==',
  });
  return { store, storage, records };
}

describe('the workspace store', () => {
  test('signed out, nothing is read or written and the engine is not asked at start', async () => {
    const { store, storage, records } = makeStore(null);
    await store.add('A팀');
    store.setOpenState('{"v":2,"enabled":true}');
    expect(store.openName.value).toBe('A팀');
    expect(storage.keys()).toEqual([]);
    expect(records.calls).toEqual(['addWorkspace']);
  });

  test('signed in, the stored records are read back through the engine, and every change is written', async () => {
    const storage = new MemoryStorage();
    storage.setItem('moasem:payout:v1@u1', '{"v":2,"marker":1}');
    const { store } = makeStore('u1', storage);
    await store.settled();
    expect(store.openState.value).toBe('{"v":2,"marker":1}');
    store.setOpenState('{"v":2,"enabled":true}');
    expect(storage.getItem('moasem:payout:v1@u1')).toBe('{"v":2,"enabled":true}');
    await store.add('A팀');
    expect(JSON.parse(storage.getItem('moasem:workspaces:v1@u1')!).list.map((e: { name: string }) => e.name)).toEqual([
      '기본',
      'A팀',
    ]);
  });

  test('the company record goes into the workspace list through the engine and is written with it', async () => {
    const { store, storage, records } = makeStore('u1');
    await store.settled();
    await store.setCompany({ fixed: [{ id: 'f1', name: '임대료', monthlyKrw: 500_000 }], starts: {} });
    expect(records.calls).toContain('setCompanyRecord');
    expect(JSON.parse(store.metaText.value).company.fixed[0].name).toBe('임대료');
    expect(JSON.parse(storage.getItem('moasem:workspaces:v1@u1')!).company.fixed[0].monthlyKrw).toBe(500_000);
    await store.setCompany(null);
    expect(JSON.parse(store.metaText.value).company).toBeUndefined();
  });

  test('a failed write shows the failure text and the work goes on in memory', async () => {
    const { store, storage } = makeStore('u1');
    await store.settled();
    storage.failWrites = 'The quota has been exceeded.';
    store.setOpenState('{"v":2,"enabled":true}');
    expect(store.saveError.value).toBe(
      '이 브라우저에 저장하지 못했어요. 창을 닫으면 바꾼 내용이 사라질 수 있어요. 원래 오류: The quota has been exceeded.',
    );
    expect(store.openState.value).toBe('{"v":2,"enabled":true}');
    await store.add('B팀');
    expect(store.openName.value).toBe('B팀');
    storage.failWrites = null;
    store.setOpenState('{"v":2,"enabled":false}');
    expect(store.saveError.value).toBeNull();
  });

  test('operations run one after another on the texts the previous one left', async () => {
    const { store } = makeStore(null);
    const done = [store.add('A'), store.add('B'), store.rename('main', '처음')];
    await Promise.all(done);
    expect(store.list.value.map((e) => e.name)).toEqual(['처음', 'A', 'B']);
    expect(store.openName.value).toBe('B');
  });

  test('opening other settings counts a generation; edits and renames do not', async () => {
    const { store } = makeStore(null);
    await store.add('A');
    expect(store.generation.value.count).toBe(1);
    await store.rename(store.activeId.value, 'AA');
    store.setOpenState('{"v":2,"x":1}');
    expect(store.generation.value.count).toBe(1);
    await store.switchTo('main');
    expect(store.generation.value.count).toBe(2);
    await store.switchTo('main');
    expect(store.generation.value.count).toBe(2);
  });

  test('signing in after working signed out keeps the work and saves it; signing out clears it and forgets the file', async () => {
    const { store, storage } = makeStore(null);
    store.setOpenState('{"v":2,"marker":"kept"}');
    expect(store.switchAccount('u1')).toBe('keep');
    expect(storage.getItem('moasem:payout:v1@u1')).toBe('{"v":2,"marker":"kept"}');
    expect(store.switchAccount(null)).toBe('reset');
    expect(store.openState.value).toBe('');
    expect(store.list.value).toEqual([{ id: 'main', name: '기본' }]);
    expect(store.generation.value.forgetsFile).toBe(true);
  });

  test('signing in to another account that has data replaces the work', async () => {
    const storage = new MemoryStorage();
    storage.setItem('moasem:payout:v1@u2', '{"v":2,"marker":"u2"}');
    const { store } = makeStore('u1', storage);
    store.setOpenState('{"v":2,"marker":"u1"}');
    expect(store.switchAccount('u2')).toBe('load');
    await store.settled();
    expect(store.openState.value).toBe('{"v":2,"marker":"u2"}');
    expect(store.generation.value.forgetsFile).toBe(false);
  });

  test('a failing operation is reported and changes nothing', async () => {
    const records: WorkspaceRecords = {
      call: (async () =>
        Promise.reject(new Error('엔진이 멈췄어요. 파일을 다시 올려 주세요'))) as WorkspaceRecords['call'],
    };
    const { store } = makeStore(null, new MemoryStorage(), records as ReturnType<typeof fakeRecords>);
    expect(await store.add('A')).toBe(false);
    expect(store.operationError.value).toBe('엔진이 멈췄어요. 파일을 다시 올려 주세요');
    expect(store.list.value).toEqual([{ id: 'main', name: '기본' }]);
  });
});
