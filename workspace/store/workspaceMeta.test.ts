import { describe, expect, test } from 'vitest';
import { applyBundle, buildBundle, readBundle } from './bundle';
import { defaultPayoutState } from './payoutState';
import {
  addWorkspace,
  defaultMeta,
  editWorkspaceState,
  newWorkspaceId,
  readMeta,
  removeWorkspace,
  renameWorkspace,
  switchWorkspace,
  type OpenWorkspaces,
} from './workspaceMeta';

const three = (): OpenWorkspaces => ({
  meta: {
    active: 'b',
    list: [
      { id: 'a', name: 'A팀' },
      { id: 'b', name: 'B팀' },
      { id: 'c', name: 'C팀' },
    ],
    others: { a: '{"v":2,"enabled":true}', c: '{"v":2,"n":"c"}' },
  },
  open: { v: 2, n: 'b' },
});

describe('reading the stored meta', () => {
  test.each([
    ['not JSON', '{'],
    ['no list', '{"active":"main"}'],
    ['an empty list', '{"list":[]}'],
    ['an entry without a name', '{"list":[{"id":"x"}]}'],
  ])('%s gives the default', (_, text) => {
    expect(readMeta(text)).toEqual(defaultMeta());
  });

  test('an active id missing from the list opens the first workspace', () => {
    expect(readMeta('{"active":"zz","list":[{"id":"a","name":"A"},{"id":"b","name":"B"}]}').active).toBe('a');
  });

  test('others keeps only texts of listed ids, never the active one', () => {
    const meta = readMeta(
      JSON.stringify({ active: 'a', list: [{ id: 'a', name: 'A' }, { id: 'b', name: 'B' }], others: { a: 'x', b: 'y', c: 'z', d: 1 } }),
    );
    expect(meta.others).toEqual({ b: 'y' });
  });
});

describe('workspace operations', () => {
  test('switching parks the open state and opens the target', () => {
    const next = switchWorkspace(three(), 'c');
    expect(next.meta.active).toBe('c');
    expect(next.open).toEqual({ v: 2, n: 'c' });
    expect(next.meta.others).toEqual({ a: '{"v":2,"enabled":true}', b: '{"v":2,"n":"b"}' });
  });

  test('switching to the active or an unknown id changes nothing', () => {
    const ws = three();
    expect(switchWorkspace(ws, 'b')).toBe(ws);
    expect(switchWorkspace(ws, 'nope')).toBe(ws);
  });

  test('a workspace without a stored state opens with the default state', () => {
    const ws = three();
    delete ws.meta.others.c;
    expect(switchWorkspace(ws, 'c').open).toEqual(defaultPayoutState());
  });

  test('adding with a blank name to a list of two names it 작업공간 3 and opens it', () => {
    const ws = removeWorkspace(three(), 'c');
    const next = addWorkspace(ws, '   ', 'w1');
    expect(next.meta.list.at(-1)).toEqual({ id: 'w1', name: '작업공간 3' });
    expect(next.meta.active).toBe('w1');
  });

  test('adding trims the name', () => {
    expect(addWorkspace(three(), '  D팀 ', 'd').meta.list.at(-1)!.name).toBe('D팀');
  });

  test('renaming trims; a blank name changes nothing', () => {
    expect(renameWorkspace(three().meta, 'a', ' 새 이름 ').list[0]!.name).toBe('새 이름');
    const meta = three().meta;
    expect(renameWorkspace(meta, 'a', '  ')).toBe(meta);
  });

  test('removing the open workspace of three opens the first other in list order', () => {
    const next = removeWorkspace(three(), 'b');
    expect(next.meta.active).toBe('a');
    expect(next.open).toEqual({ v: 2, enabled: true });
    expect(next.meta.list.map((e) => e.id)).toEqual(['a', 'c']);
    expect(Object.keys(next.meta.others)).toEqual(['c']);
  });

  test('removing the only workspace or an unknown id is refused', () => {
    const single: OpenWorkspaces = { meta: defaultMeta(), open: defaultPayoutState() };
    expect(removeWorkspace(single, 'main')).toBe(single);
    const ws = three();
    expect(removeWorkspace(ws, 'x')).toBe(ws);
  });

  test('editing another workspace goes through its stored text', () => {
    const next = editWorkspaceState(three(), 'c', (state) => ({ ...state, edited: true }));
    expect(JSON.parse(next.meta.others.c!)).toEqual({ v: 2, n: 'c', edited: true });
    const open = editWorkspaceState(three(), 'b', (state) => ({ ...state, edited: true }));
    expect(open.open).toEqual({ v: 2, n: 'b', edited: true });
  });

  test('new ids are w, base-36 time and four base-36 characters', () => {
    expect(newWorkspaceId(1700000000000, () => 0.5)).toBe(`w${(1700000000000).toString(36)}iiii`);
  });
});

describe('bundles', () => {
  test('the version follows what the meta holds; the open state sits under the active id', () => {
    const ws = three();
    const bundle = buildBundle(ws.meta, ws.open);
    expect(bundle.v).toBe(2);
    expect(Object.keys(bundle)).toEqual(['v', 'active', 'list', 'states']);
    expect(bundle.states.b).toBe('{"v":2,"n":"b"}');
    expect(buildBundle({ ...ws.meta, company: { fixed: [] } }, ws.open).v).toBe(3);
    expect(buildBundle({ ...ws.meta, company: { fixed: [] }, memory: [{ id: 'm1', text: 'x', on: '' }] }, ws.open).v).toBe(4);
  });

  test('a v5 bundle is refused with the version message', () => {
    expect(() => readBundle('{"v":5,"active":"a","list":[{"id":"a","name":"A"}],"states":{}}')).toThrow(
      '이 버전이 읽지 못하는 보관함 내용이에요 (v5). 앱을 새 버전으로 바꿔 주세요',
    );
  });

  test('not JSON is unreadable', () => {
    expect(() => readBundle('nope')).toThrow('보관함 내용을 읽지 못했어요');
  });

  test("a v3 bundle's memory is ignored, a v1 payout becomes 기본", () => {
    const v3 = readBundle('{"v":3,"active":"a","list":[{"id":"a","name":"A"}],"states":{"a":"{}"},"company":{"x":1},"memory":[1]}');
    expect(v3.company).toEqual({ x: 1 });
    expect(v3.memory).toBeUndefined();
    expect(readBundle('{"v":1,"payout":"{\\"v\\":2}"}')).toEqual({ v: 2, active: 'main', list: [{ id: 'main', name: '기본' }], states: { main: '{"v":2}' } });
  });

  test('applying a bundle round-trips the workspaces', () => {
    const ws = three();
    const back = applyBundle(readBundle(JSON.stringify(buildBundle(ws.meta, ws.open))));
    expect(back.meta.active).toBe('b');
    expect(back.open).toEqual(ws.open);
    expect(back.meta.others).toEqual(ws.meta.others);
  });
});
