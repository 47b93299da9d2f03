import { signal } from '@preact/signals';
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import type { AccountController } from '../session/controller';
import type { AccountPhase } from '../session/phase';
import { passwordKey, randomBytes, seal, sealText, toBase64 } from '../vault/crypto';
import {
  createVaultController,
  decideTeam,
  LEFT_TEAM_NOTICE,
  LoadFailure,
  type VaultRow,
} from '../vault/vaultController';
import { combinedStatus } from './teamSync';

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

const UID = '11111111-2222-3333-4444-555555555555';
const TEAM = 'aaaaaaaa-bbbb-cccc-dddd-eeeeeeeeeeee';
type Answer = { data: unknown; error: { message: string; code?: string } | null };

/** A stand-in for the account server's REST interface: rows in maps, conditional writes by `rev`. */
function fakeServer() {
  const tables: Record<string, Record<string, Record<string, unknown>>> = { vaults: {}, teams: {}, team_private: {} };
  const keyColumn: Record<string, string> = { vaults: 'user_id', teams: 'id', team_private: 'team_id' };
  const requests: string[] = [];
  const faults = new Map<string, string>();
  let membership: unknown[] = [];
  let clock = 0;
  const now = () => new Date(Date.UTC(2026, 11, 21, 9, 0, clock++)).toISOString();

  const run = (q: {
    table: string;
    op: string;
    values?: Record<string, unknown>;
    filters: Record<string, unknown>;
  }) => {
    requests.push(`${q.op} ${q.table}${q.values ? ' ' + Object.keys(q.values).sort().join(',') : ''}`);
    const fault = faults.get(`${q.op} ${q.table}`);
    if (fault) return { data: null, error: { message: fault } };
    const rows = tables[q.table];
    const id = String(q.filters[keyColumn[q.table]]);
    const found = rows[id];
    if (q.op === 'select') return { data: found ?? null, error: null };
    if (q.op === 'update') {
      if (!found || found.rev !== q.filters.rev) return { data: null, error: null };
      const next = { ...found, ...q.values, rev: (found.rev as number) + 1, updated_at: now() };
      rows[id] = next;
      return { data: { rev: next.rev, updated_at: next.updated_at }, error: null };
    }
    return { data: null, error: { message: `unexpected ${q.op}` } };
  };

  const client = {
    from(table: string) {
      const q = {
        table,
        op: 'select',
        values: undefined as Record<string, unknown> | undefined,
        filters: {} as Record<string, unknown>,
      };
      const builder = {
        select() {
          return builder;
        },
        update(values: Record<string, unknown>) {
          q.op = 'update';
          q.values = values;
          return builder;
        },
        eq(column: string, value: unknown) {
          q.filters[column] = value;
          return builder;
        },
        maybeSingle: () => builder,
        single: () => builder,
        then(resolve: (a: Answer) => unknown, reject: (e: unknown) => unknown) {
          return Promise.resolve(run(q)).then(resolve, reject);
        },
      };
      return builder;
    },
    async rpc(name: string): Promise<Answer> {
      requests.push(`rpc ${name}`);
      const fault = faults.get(`rpc ${name}`);
      if (fault) return { data: null, error: { message: fault } };
      return { data: membership, error: null };
    },
  };
  return {
    client,
    tables,
    requests,
    faults,
    now,
    setMembership(rows: unknown[]) {
      membership = rows;
    },
  };
}

/** The window's store as one text; the team split keeps `company` for the owner-only part. */
function fakeStore(initial: string) {
  const text = signal(initial);
  return {
    text,
    buildBundle: async () => text.peek(),
    applyBundle: async (next: string) => void (text.value = next),
    changes: () => text.value,
    splitTeam: async (store: string) => {
      const { company, ...team } = JSON.parse(store) as Record<string, unknown>;
      return { team: JSON.stringify(team), owner: JSON.stringify({ v: company ? 2 : 1, company }) };
    },
    mergeTeam: async (team: string, owner: string | null) => {
      const parsed = JSON.parse(team) as Record<string, unknown>;
      const company = owner ? (JSON.parse(owner) as { company?: unknown }).company : undefined;
      return JSON.stringify(company === undefined ? parsed : { ...parsed, company });
    },
  };
}

function fakeAccount(server: ReturnType<typeof fakeServer>) {
  const secrets = new Map<string, string>();
  const account = {
    phase: signal<AccountPhase>({ kind: 'loading', email: 'me@moasem.kr' }),
    recoveryKey: signal<string | null>(null),
    secrets: {
      get: async (name: string) => secrets.get(name) ?? null,
      set: async (name: string, value: string) => void secrets.set(name, value),
      remove: async (name: string) => void secrets.delete(name),
    },
    client: async () => server.client,
    onSignedIn: signal(null),
    onSignedOut: signal(null),
  } as unknown as AccountController;
  return { account, secrets };
}

const PERSONAL = JSON.stringify({
  v: 2,
  active: 'main',
  list: [{ id: 'main', name: '기본' }],
  states: { main: 'personal' },
});
const TEAM_STORE = JSON.stringify({
  v: 2,
  active: 'main',
  list: [{ id: 'main', name: '기본' }],
  states: { main: 'team' },
});
const LOCAL = JSON.stringify({ v: 2, active: 'main', list: [{ id: 'main', name: '기본' }], states: { main: 'local' } });

async function setUp({ format = 1, rev = 4 } = {}) {
  const server = fakeServer();
  const vaultKey = randomBytes(32);
  const row: VaultRow = {
    rev,
    format,
    kdf: { alg: 'PBKDF2-SHA256', iter: 1000, salt: toBase64(randomBytes(16)) },
    key_by_pass: 'unused',
    key_by_recovery: 'unused',
    ciphertext: await sealText(vaultKey, PERSONAL),
    updated_at: server.now(),
  };
  server.tables.vaults[UID] = { ...row };
  const { account, secrets } = fakeAccount(server);
  secrets.set(`moasem:vault-key:${UID}`, toBase64(vaultKey));
  const store = fakeStore(LOCAL);
  const vault = createVaultController(account, store);
  const open = () => account.onSignedIn.peek()!({ id: UID, email: 'me@moasem.kr' });
  return { server, vaultKey, account, secrets, store, vault, open };
}

async function addTeam(
  server: ReturnType<typeof fakeServer>,
  vaultKey: Uint8Array,
  role: 'owner' | 'manager' | 'staff',
  { format = 1, ownerRow = true } = {},
) {
  const teamKey = randomBytes(32);
  const ownerKey = randomBytes(32);
  server.tables.teams[TEAM] = {
    id: TEAM,
    owner_id: UID,
    rev: 9,
    format,
    team_ciphertext: await sealText(teamKey, TEAM_STORE),
    updated_at: server.now(),
  };
  if (ownerRow)
    server.tables.team_private[TEAM] = {
      rev: 3,
      ciphertext: await sealText(ownerKey, JSON.stringify({ v: 2, company: { fixed: [] } })),
      updated_at: server.now(),
    };
  server.setMembership([
    {
      team_id: TEAM,
      role,
      team_key: await seal(vaultKey, teamKey),
      private_key: role === 'staff' ? null : await seal(vaultKey, ownerKey),
    },
  ]);
  return { teamKey, ownerKey };
}

beforeEach(() => {
  vi.stubGlobal('localStorage', new MemoryStorage());
});
afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

describe('opening the vault: the team step', () => {
  test('a vault kept from before a team that is gone returns to format 1, with the notice, from the server', async () => {
    const { server, store, vault, open } = await setUp({ format: 2, rev: 4 });
    // A marker on this very revision would push the local store; leaving the team takes the server instead.
    localStorage.setItem(`moasem:vault-dirty:${UID}`, '4');
    const phase = await open();
    expect(phase.kind).toBe('ready');
    expect(server.tables.vaults[UID]).toMatchObject({ format: 1, rev: 5 });
    expect(server.requests).toContain('update vaults format,rev');
    expect(vault.notice.value).toBe(LEFT_TEAM_NOTICE);
    expect(store.text.value).toBe(PERSONAL);
    expect(localStorage.getItem(`moasem:vault-dirty:${UID}`)).toBeNull();
    expect(vault.team.value).toBeNull();
    vault.ackNotice();
    expect(vault.notice.value).toBeNull();
  });

  test('a personal vault of format 1 opens without writing anything', async () => {
    const { server, vault, open } = await setUp();
    expect((await open()).kind).toBe('ready');
    expect(server.requests).toEqual(['select vaults', 'rpc my_team_membership']);
    expect(vault.notice.value).toBeNull();
  });

  test('a failing membership query ends in load-failed, never in locked, and the retry opens', async () => {
    const { server, account, open } = await setUp();
    server.faults.set('rpc my_team_membership', 'HTTP 500');
    await expect(open()).rejects.toBeInstanceOf(LoadFailure);
    expect(account.phase.value.kind).toBe('loading');
    server.faults.clear();
    expect((await open()).kind).toBe('ready');
  });

  test('unlocking with the right password while the membership query fails shows load-failed; the retry needs no password', async () => {
    const { server, account, secrets, vault, open, vaultKey } = await setUp();
    const kdf = server.tables.vaults[UID].kdf as VaultRow['kdf'];
    server.tables.vaults[UID].key_by_pass = await seal(await passwordKey('열 글자 넘는 비밀번호', kdf), vaultKey);
    secrets.clear();
    expect((await open()).kind).toBe('locked');
    server.faults.set('rpc my_team_membership', 'Failed to fetch');
    const answer = await vault.unlock('열 글자 넘는 비밀번호');
    expect(answer).toMatch(/^보관함을 불러오지 못했어요\. 인터넷에 연결되지 않았어요\..* 원래 오류: Failed to fetch$/);
    expect(account.phase.value).toEqual({ kind: 'load-failed', email: 'me@moasem.kr', error: answer });
    server.faults.clear();
    expect((await open()).kind).toBe('ready');
  });

  test.each([
    ['manager', ['select teams', 'select team_private']],
    ['staff', ['select teams']],
  ] as const)('a %s opens the team instead of the personal vault', async (role, fetched) => {
    const { server, store, vault, open, vaultKey } = await setUp({ format: 2 });
    await addTeam(server, vaultKey, role);
    const phase = await open();
    expect(phase.kind).toBe('ready');
    expect(server.requests.slice(2)).toEqual(fetched);
    expect(vault.team.value).toEqual({ id: TEAM, role });
    expect(server.tables.vaults[UID]).toMatchObject({ format: 2, rev: 4 });
    const opened = JSON.parse(store.text.value) as { states: { main: string }; company?: unknown };
    expect(opened.states.main).toBe('team');
    expect(opened.company !== undefined).toBe(role === 'manager');
    expect(vault.notice.value).toBeNull();
  });

  test('an edit in a team is saved after the pauses, only to the row whose text changed', async () => {
    vi.useFakeTimers();
    const { server, store, vault, open, vaultKey } = await setUp();
    await addTeam(server, vaultKey, 'owner');
    await open();
    server.requests.length = 0;
    store.text.value = JSON.stringify({ ...JSON.parse(store.text.value), states: { main: 'edited' } });
    await vi.advanceTimersByTimeAsync(399 + 1200);
    expect(server.requests).toEqual([]);
    await vi.advanceTimersByTimeAsync(1);
    await vi.waitFor(() => expect(server.requests).toEqual(['update teams rev,team_ciphertext']));
    expect(server.tables.teams[TEAM].rev).toBe(10);
    // Only the team text changed: the owner-only text equals what was saved, so it sends nothing.
    expect(server.tables.team_private[TEAM].rev).toBe(3);
    expect(vault.status.value).toBe('saved');
    expect(localStorage.getItem(`moasem:vault-dirty:${UID}:team:${TEAM}`)).toBeNull();
  });

  test('local edits on top of the team revision are pushed; others are a conflict', async () => {
    vi.useFakeTimers();
    const first = await setUp();
    await addTeam(first.server, first.vaultKey, 'staff');
    localStorage.setItem(`moasem:vault-dirty:${UID}:team:${TEAM}`, '9');
    await first.open();
    expect(first.store.text.value).toBe(LOCAL);
    await vi.advanceTimersByTimeAsync(1200);
    await vi.waitFor(() => expect(first.server.tables.teams[TEAM].rev).toBe(10));

    const second = await setUp();
    await addTeam(second.server, second.vaultKey, 'staff');
    localStorage.setItem(`moasem:vault-dirty:${UID}:team:${TEAM}`, '8');
    await second.open();
    expect(second.vault.status.value).toBe('conflict');
    expect(second.store.text.value).toBe(LOCAL);
  });

  test('keeping mine in a team writes both parts on the fetched revisions, then reopens from them', async () => {
    const { server, store, vault, open, vaultKey } = await setUp();
    await addTeam(server, vaultKey, 'owner');
    localStorage.setItem(`moasem:vault-dirty:${UID}:team:${TEAM}`, '8');
    await open();
    expect(vault.status.value).toBe('conflict');
    expect(await vault.keepMine()).toBeNull();
    expect(server.tables.teams[TEAM].rev).toBe(10);
    expect(server.tables.team_private[TEAM].rev).toBe(4);
    expect(server.tables.vaults[UID].rev).toBe(4);
    expect(vault.status.value).toBe('saved');
    expect(store.text.value).toBe(LOCAL);
    expect(vault.team.value).toEqual({ id: TEAM, role: 'owner' });
  });

  test('edits of the owner-only part alone survive a restart; with the team part moved on they are a conflict', async () => {
    vi.useFakeTimers();
    const mine = JSON.stringify({ ...JSON.parse(TEAM_STORE), company: { fixed: [{ id: 'f', name: '월세' }] } });
    const first = await setUp();
    await addTeam(first.server, first.vaultKey, 'manager');
    first.store.text.value = mine;
    localStorage.setItem(`moasem:vault-dirty:${UID}:team:${TEAM}:owner`, '3');
    await first.open();
    expect(first.store.text.value).toBe(mine);
    await vi.advanceTimersByTimeAsync(1200);
    await vi.waitFor(() => expect(first.server.tables.team_private[TEAM].rev).toBe(4));
    expect(first.server.tables.teams[TEAM].rev).toBe(9);
    expect(localStorage.getItem(`moasem:vault-dirty:${UID}:team:${TEAM}:owner`)).toBeNull();

    const second = await setUp();
    await addTeam(second.server, second.vaultKey, 'manager');
    second.store.text.value = JSON.stringify({ ...JSON.parse(LOCAL), company: { fixed: [] } });
    localStorage.setItem(`moasem:vault-dirty:${UID}:team:${TEAM}:owner`, '3');
    await second.open();
    expect(second.vault.status.value).toBe('conflict');
  });

  test.each([
    ['owner', '팀 열쇠를 열지 못했어요(보관함을 새로 만들면 생겨요). 팀을 지우고 새로 만들어 주세요'],
    [
      'staff',
      '팀 열쇠를 열지 못했어요(보관함을 새로 만들면 생겨요). 팀에서 나간 뒤 대표에게 다시 초대해 달라고 해 주세요',
    ],
  ] as const)(
    'keys of a reset vault make the team lost for the %s; the personal vault opens as it is',
    async (role, notice) => {
      const { server, store, vault, open } = await setUp({ format: 2 });
      await addTeam(server, randomBytes(32), role);
      expect((await open()).kind).toBe('ready');
      expect(vault.lostTeam.value).toEqual({ id: TEAM, role });
      expect(vault.team.value).toBeNull();
      expect(vault.notice.value).toBe(notice);
      expect(store.text.value).toBe(PERSONAL);
      expect(server.tables.vaults[UID]).toMatchObject({ format: 2, rev: 4 });
    },
  );

  test.each<[string, { missing?: string; format?: number; fault?: string }, string]>([
    ['no team row', { missing: 'teams' }, '팀을 찾지 못했어요'],
    ['no owner-only row', { missing: 'team_private' }, '대표 전용 내용을 찾지 못했어요'],
    ['a team of format 3', { format: 3 }, '이 버전이 읽지 못하는 팀 형식이에요 (형식 3). 앱을 새 버전으로 바꿔 주세요'],
    ['a failing team request', { fault: 'select teams' }, 'HTTP 503'],
  ])('%s ends in load-failed', async (_label, setup, message) => {
    const { server, store, open, vaultKey } = await setUp();
    await addTeam(server, vaultKey, 'manager', { format: setup.format ?? 1 });
    if (setup.missing) delete server.tables[setup.missing][TEAM];
    if (setup.fault) server.faults.set(setup.fault, message);
    await expect(open()).rejects.toThrow(message);
    expect(store.text.value).toBe(LOCAL);
  });
});

describe('team decision', () => {
  const same = async () => true;
  const moved = async () => false;
  test.each([
    ['no marker', { team: null, owner: null }, 'L', same, 'take-server'],
    ['local equals server', { team: 8, owner: 2 }, 'S', moved, 'take-server'],
    ['team marker on the team revision', { team: 9, owner: null }, 'L', moved, 'push-local'],
    ['team marker behind', { team: 8, owner: null }, 'L', same, 'conflict'],
    ['owner marker behind', { team: 9, owner: 2 }, 'L', same, 'conflict'],
    ['owner marker alone, team part unchanged', { team: null, owner: 3 }, 'L', same, 'push-local'],
    ['owner marker alone, team part moved on', { team: null, owner: 3 }, 'L', moved, 'conflict'],
  ] as const)('%s', async (_label, dirty, local, teamPart, expected) => {
    expect(await decideTeam(dirty, local, 'S', { team: 9, owner: 3 }, teamPart)).toBe(expected);
  });
});

describe('team status', () => {
  test('the first of conflict, error, saving wins; saved shows the later time', () => {
    const saved = (at: string) => ({ kind: 'saved', at }) as const;
    expect(combinedStatus(saved('2026-01-01T00:00:00Z'), saved('2026-01-02T00:00:00Z'))).toEqual(
      saved('2026-01-02T00:00:00Z'),
    );
    expect(combinedStatus(saved('2026-01-03T00:00:00Z'), null)).toEqual(saved('2026-01-03T00:00:00Z'));
    expect(combinedStatus({ kind: 'saving' }, { kind: 'error', error: 'x' })).toEqual({ kind: 'error', error: 'x' });
    expect(combinedStatus({ kind: 'error', error: 'x' }, { kind: 'conflict' })).toEqual({ kind: 'conflict' });
    expect(combinedStatus(saved('2026-01-01T00:00:00Z'), { kind: 'saving' })).toEqual({ kind: 'saving' });
  });
});
