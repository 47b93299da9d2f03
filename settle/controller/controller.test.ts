import { describe, expect, test } from 'vitest';
import type { ImportAnswer, SettleEngine, StateAnswer, StateChange } from '../engine_client';
import type { PayoutState } from '../types';
import { createSettlementController, type PresetStore } from './controller';

function baseState(): PayoutState {
  return {
    v: 2,
    enabled: false,
    config: {
      season: '',
      platform: '',
      unitKrw: 100,
      defaultRatePct: null,
      defaultTaxMode: 'none',
      companyNetPct: 100,
      shareBasis: 'gross',
      sourceFees: [],
      mcFees: [],
      agencies: [],
      expenses: [],
      rankPrizes: [],
    },
    rules: {},
    answered: [],
  };
}

function importAnswer(name: string, over: Partial<ImportAnswer> = {}): ImportAnswer {
  return {
    file: { name },
    imported: { name, files: [], rounds: [], representatives: [] },
    cards: { files: [], dateGaps: [] },
    computed: null,
    computeError: null,
    problem: null,
    fileSeason: '',
    sources: [],
    unassignedWon: [],
    displayUnitKrw: 100,
    result: null,
    ...over,
  };
}

/** An engine that records its calls and answers from a plain state, merging patches the simplest way. */
function fakeEngine(behaviour: { failImport?: Error; sdPlatform?: string } = {}) {
  let state = baseState();
  const calls: { op: string; arg?: unknown }[] = [];
  const answer = (): StateAnswer => ({ state, result: null, sources: [], displayUnitKrw: 100 });
  const engine: SettleEngine = {
    presets: async () => [],
    setState: async (saved) => {
      calls.push({ op: 'setState', arg: saved });
      if (saved && typeof saved === 'object' && 'marker' in saved)
        state = { ...state, config: { ...state.config, season: String((saved as { marker: unknown }).marker) } };
      return answer();
    },
    acceptFiles: async (files) => {
      calls.push({ op: 'acceptFiles', arg: files.map((f) => f.name) });
      if (behaviour.failImport) throw behaviour.failImport;
      return importAnswer(files[0].name, {
        imported: {
          name: files[0].name,
          files: [],
          rounds: [],
          representatives: [],
          ...(behaviour.sdPlatform ? { sdPlatform: behaviour.sdPlatform } : {}),
        },
      });
    },
    forgetFile: async () => ({ ...importAnswer(''), file: null, imported: null, cards: null }),
    setImportOptions: async () => importAnswer('x.csv'),
    setMapping: async () => importAnswer('x.csv'),
    reassignColumn: async (m) => m,
    assignDonation: async () => importAnswer('x.csv'),
    setRank: async () => importAnswer('x.csv'),
    changeState: async (change: StateChange) => {
      calls.push({ op: 'changeState', arg: structuredClone(change) });
      state = {
        ...state,
        config: { ...state.config, ...(change.config as object) },
        ...(change.enabled !== undefined ? { enabled: change.enabled } : {}),
        ...(change.answered ? { answered: change.answered } : {}),
      };
      return answer();
    },
    choosePlatform: async (platform) => {
      calls.push({ op: 'choosePlatform', arg: platform });
      state = { ...state, enabled: true, config: { ...state.config, platform: platform as 'panda' } };
      return { changed: true, state, imported: importAnswer('stream.xlsx') };
    },
    applyDefaultRate: async () => answer(),
    setSourceDeduction: async () => answer(),
    carryOver: async () => null,
    clearForNewSeason: async () => answer(),
    previewPayout: async () => null,
  };
  return { engine, calls, current: () => state };
}

function controllerWith(
  fake: ReturnType<typeof fakeEngine>,
  extra: { saveState?: (s: unknown) => void; presetStore?: PresetStore } = {},
) {
  const saved: unknown[] = [];
  const controller = createSettlementController({
    engine: fake.engine,
    workspaceId: 'main',
    loadState: () => ({}),
    saveState: extra.saveState ?? ((s) => saved.push(s)),
    bridge: { openFiles: async () => null },
    presetStore: extra.presetStore,
  });
  return { controller, saved };
}

describe('settlement controller', () => {
  test('patches asked while one is waiting go out together, the latest value winning', async () => {
    const fake = fakeEngine();
    const { controller } = controllerWith(fake);
    await controller.started;
    void controller.setSeasonConfig({ defaultRatePct: 5 });
    void controller.setSeasonConfig({ defaultRatePct: 55 });
    void controller.setSeasonConfig({ season: '봄' });
    await controller.settled();
    const changes = fake.calls.filter((c) => c.op === 'changeState');
    expect(changes).toHaveLength(1);
    expect(changes[0].arg).toEqual({ config: { defaultRatePct: 55, season: '봄' } });
    expect(controller.state.payoutState.value?.config.defaultRatePct).toBe(55);
  });

  test("a workspace switch keeps the file and takes the other workspace's settings", async () => {
    const fake = fakeEngine();
    const { controller, saved } = controllerWith(fake);
    await controller.started;
    await controller.acceptFiles([{ name: '3회차.csv', text: 'a,b\n1,2' }]);
    await controller.switchWorkspace('w2', { marker: 'B팀 시즌' });
    expect(controller.state.file.value?.name).toBe('3회차.csv');
    expect(controller.state.payoutState.value?.config.season).toBe('B팀 시즌');
    expect(controller.workspaceId).toBe('w2');
    expect(fake.calls.filter((c) => c.op === 'acceptFiles')).toHaveLength(1);
    expect(saved).toEqual([]);
  });

  test('a file that fails to read keeps the file and the answers already there', async () => {
    const fake = fakeEngine();
    const { controller } = controllerWith(fake);
    await controller.started;
    await controller.acceptFiles([{ name: '3회차.csv', text: 'a,b\n1,2' }]);
    expect(controller.isAnswered('file')).toBe(true);
    const broken = fakeEngine({
      failImport: Object.assign(new Error('깨진엑셀.xlsx: 엑셀 파일을 열지 못했어요.'), { code: 'file-unreadable' }),
    });
    // Same controller, engine now failing.
    Object.assign(fake.engine, { acceptFiles: broken.engine.acceptFiles });
    await controller.acceptFiles([{ name: '깨진엑셀.xlsx', bytes: new Uint8Array([1]) }]);
    expect(controller.state.importError.value).toBe('깨진엑셀.xlsx: 엑셀 파일을 열지 못했어요.');
    expect(controller.state.file.value?.name).toBe('3회차.csv');
    expect(controller.isAnswered('file')).toBe(true);
  });

  test('a fault of the engine reads as the opening failure, never bare', async () => {
    const fake = fakeEngine({ failImport: Object.assign(new Error('heap'), { code: 'internal' }) });
    const { controller } = controllerWith(fake);
    await controller.started;
    await controller.acceptFiles([{ name: 'a.csv', text: 'x' }]);
    expect(controller.state.importError.value).toBe('파일을 열지 못했어요. 원래 오류: heap');
    await controller.acceptFiles([]);
    expect(controller.state.importError.value).toBe('고른 파일이 없어요');
  });

  test('a stream-donate file of another platform switches the platform and says so', async () => {
    const fake = fakeEngine({ sdPlatform: 'youtube' });
    const { controller } = controllerWith(fake);
    await controller.started;
    await controller.choosePlatform('panda');
    await controller.acceptFiles([{ name: 'stream.xlsx', bytes: new Uint8Array([1]) }]);
    expect(fake.calls.filter((c) => c.op === 'choosePlatform').map((c) => c.arg)).toEqual(['panda', 'youtube']);
    expect(controller.state.autoPlatform.value).toEqual({ from: 'panda', to: 'youtube' });
    await controller.choosePlatform('panda');
    expect(controller.state.autoPlatform.value).toBeNull();
  });

  test('answered flags: stored ones travel to the engine, per-window ones stay here', async () => {
    const fake = fakeEngine();
    const { controller } = controllerWith(fake);
    await controller.started;
    void controller.markAnswered('rate');
    expect(controller.isAnswered('rate')).toBe(true); // at once, before the engine answers
    void controller.markAnswered('unassigned');
    await controller.settled();
    expect(fake.current().answered).toEqual(['rate']);
    expect(controller.isAnswered('unassigned')).toBe(true);
    await controller.resetAnswers();
    expect(controller.isAnswered('rate')).toBe(false);
  });

  test('a state that cannot be stored is reported and the work goes on in memory', async () => {
    const fake = fakeEngine();
    const { controller } = controllerWith(fake, {
      saveState: () => {
        throw new Error('QuotaExceededError');
      },
    });
    await controller.started;
    await controller.setSeasonConfig({ season: '봄' });
    expect(controller.state.storageError.value).toBe('QuotaExceededError');
    expect(controller.state.payoutState.value?.config.season).toBe('봄');
  });

  test('column presets: ids, the two messages, and a store that fails adds nothing', async () => {
    const fake = fakeEngine();
    const memory = controllerWith(fake).controller;
    expect(memory.saveColumnPreset('내 엑셀 양식', { 금액: 'amount' })).toBe(
      '「내 엑셀 양식」 열 설정을 이번 화면 목록에 넣었어요. 로그인하면 다음에도 남아요',
    );
    expect(memory.columnPresets().map((p) => p.id)).toEqual(['panda', 'weflab', 'streamdonate', 'u1-내엑셀양식']);
    let kept: unknown = [];
    const signedIn = controllerWith(fake, {
      presetStore: { persistent: true, load: () => kept, save: (p) => void (kept = p) },
    }).controller;
    expect(signedIn.saveColumnPreset('panda 수정', {})).toBe(
      '「panda 수정」 열 설정을 저장했어요. 다음에 위 목록에서 고르면 돼요',
    );
    const failing = controllerWith(fake, {
      presetStore: {
        persistent: true,
        load: () => [],
        save: () => {
          throw new Error('disk full');
        },
      },
    }).controller;
    expect(failing.saveColumnPreset('x', {})).toBe('저장하지 못했어요. 원래 오류: disk full');
    expect(failing.columnPresets()).toHaveLength(3);
  });

  test('what the shell reads: the loaded file, the files to hand on, and closing', async () => {
    const fake = fakeEngine();
    let closed = 0;
    fake.engine.close = async () => void closed++;
    const { controller } = controllerWith(fake);
    await controller.started;
    expect(controller.loadedFile()).toBeNull();
    expect(controller.loadedFiles()).toBeNull();
    const files = [{ name: '3회차.csv', text: 'a' }];
    await controller.acceptFiles(files);
    expect(controller.loadedFile()?.name).toBe('3회차.csv');
    expect(controller.loadedFiles()).toBe(files);
    controller.dispose();
    await controller.settled();
    expect(closed).toBe(1);
    await controller.setSeasonConfig({ season: 'x' });
    expect(controller.state.message.value).toBe('이 작업공간의 정산 화면은 닫혔어요');
  });
});
