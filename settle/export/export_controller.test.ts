import { signal } from '@preact/signals';
import { describe, expect, test, vi } from 'vitest';
import type { SettlementController } from '../controller/controller';
import { createExportController, exportBarText } from './export_controller';

type Saved = { name: string; bytes: Blob | Uint8Array };

/** Just what the export reads of a settlement controller, around a fake session. */
function fakeController(session: Record<string, unknown>, bridge: Record<string, unknown>, { problem = '' } = {}) {
  const state = {
    file: signal<{ name: string } | null>({ name: '3회차.csv' }),
    computeError: signal(''),
    problem: signal(problem),
    payout: signal<unknown>({ rows: [] }),
  };
  const notices: string[] = [];
  const controller = {
    state,
    documents: null,
    bridge: () => Promise.resolve(bridge),
    notify: (text: string) => notices.push(text),
    withSession: <T>(work: (s: unknown, settled: () => Promise<void>) => Promise<T>) =>
      work(session, async () => undefined),
  };
  return { controller: controller as unknown as SettlementController, notices };
}

function zipJob(paths: string[]) {
  return vi.fn(
    async (_args: unknown, options: { signal?: AbortSignal; onProgress?: (p: { built: number }) => void }) => {
      for (let built = 1; built <= paths.length; built++) {
        await Promise.resolve();
        if (options.signal?.aborted) throw Object.assign(new Error('멈췄어요.'), { code: 'cancelled' });
        options.onProgress?.({ built });
      }
      return { zipName: '정산_3월.zip', paths, blob: new Blob([new Uint8Array([0x50, 0x4b])]) };
    },
  );
}

describe('the export', () => {
  test('the bar reads the count idle and the files built while building', () => {
    expect(exportBarText(14, null)).toBe('파일 14개를 ZIP 하나로 받아요');
    expect(exportBarText(14, 3)).toBe('파일 14개 중 3개를 만들었어요');
    expect(exportBarText(14, 20)).toBe('파일 14개 중 14개를 만들었어요');
  });

  const outcomes: [string, () => Promise<boolean>, string, 'ok' | 'muted' | 'bad'][] = [
    ['saved', async () => true, '3개 파일을 저장했어요', 'ok'],
    ['dialog closed', async () => false, '저장을 취소했어요', 'muted'],
    [
      'write failed',
      async () => {
        throw new Error('디스크가 가득 찼어요');
      },
      '저장하지 못했어요. 원래 오류: 디스크가 가득 찼어요',
      'bad',
    ],
  ];
  for (const [label, saveZip, text, tone] of outcomes)
    test(`builds, hands the ZIP to the bridge and says so: ${label}`, async () => {
      const saved: Saved[] = [];
      const exportPackage = zipJob(['a.xlsx', 'b.xlsx', 'c.csv']);
      const { controller } = fakeController(
        { exportPackage },
        {
          saveZip: async (name: string, bytes: Blob | Uint8Array) => {
            saved.push({ name, bytes });
            return saveZip();
          },
        },
      );
      const exporter = createExportController(controller);
      await exporter.generate('all');
      expect(saved.map((s) => s.name)).toEqual(['정산_3월.zip']);
      // The worker's Blob itself reaches the bridge: nothing copied on the way.
      expect(saved[0].bytes).toBeInstanceOf(Blob);
      expect(Array.from(new Uint8Array(await (saved[0].bytes as Blob).arrayBuffer()))).toEqual([0x50, 0x4b]);
      expect(exporter.status.value).toEqual({ text, tone });
      expect(exporter.busy.value).toBe(false);
      expect(exporter.progress.value).toBeNull();
    });

  test('a cancel half-way saves nothing and says 멈췄어요.', async () => {
    const saveZip = vi.fn(async () => true);
    const exportPackage = zipJob(Array.from({ length: 50 }, (_, i) => `${i}.xlsx`));
    const { controller } = fakeController({ exportPackage }, { saveZip });
    const exporter = createExportController(controller);
    const running = exporter.generate('all');
    await Promise.resolve();
    await Promise.resolve();
    expect(exporter.busy.value).toBe(true);
    exporter.cancel();
    await running;
    expect(saveZip).not.toHaveBeenCalled();
    expect(exporter.status.value).toEqual({ text: '멈췄어요.', tone: 'muted' });
    expect(exporter.progress.value).toBeNull();
  });

  test('a file with a problem builds nothing', async () => {
    const exportPackage = zipJob(['a.xlsx']);
    const { controller } = fakeController(
      { exportPackage },
      { saveZip: async () => true },
      { problem: '파일이 비어 있어요' },
    );
    const exporter = createExportController(controller);
    await exporter.generate('all');
    expect(exportPackage).not.toHaveBeenCalled();
    expect(exporter.status.value?.text).toBe('받을 파일을 만들지 않았어요. 파일이 비어 있어요');
  });

  test('a ledger that is not one answers its sentence and saves nothing', async () => {
    const saveFile = vi.fn(async () => true);
    const crossCheck = vi.fn(async () => {
      throw Object.assign(new Error('이름 칸을 골라 주세요.'), { code: 'file-unreadable' });
    });
    const { controller } = fakeController({ crossCheck }, { saveFile });
    const exporter = createExportController(controller);
    const result = await exporter.crossCheck({ name: '메모.csv', bytes: new Uint8Array([0x61]) });
    expect(result).toEqual({ checked: null, error: '이름 칸을 골라 주세요.' });
    expect(saveFile).not.toHaveBeenCalled();
  });
});
