import { signal } from '@preact/signals';
import { describe, expect, test, vi } from 'vitest';
import type { LedgerMapping } from '../../session/web/session_types';
import type { SettlementController } from '../controller/controller';
import { columnsWith, createCrossCheckController } from './cross_check_controller';

function mapping(over: Partial<LedgerMapping> = {}): LedgerMapping {
  return {
    summary: '칸 고르기',
    complete: false,
    sheets: ['시트1'],
    sheet: 0,
    columns: [
      { column: 0, label: '날짜' },
      { column: 1, label: '누구' },
      { column: 2, label: '얼마' },
    ],
    nameColumn: null,
    metrics: [
      { metric: 'net', label: '앱 「실이체액」과 맞출 칸', column: null },
      { metric: 'tax', label: '앱 「원천징수」와 맞출 칸', column: null },
    ],
    problem: '이름 칸을 골라 주세요.',
    ...over,
  };
}

function answer(m: LedgerMapping) {
  return {
    check: { file: '내장부.csv', lines: [], summary: '', allMatch: null },
    mapping: m,
    workbookName: m.complete ? '정산대조표_봄.xlsx' : null,
  };
}

/** Just what the cross-check reads of a settlement controller, around a fake session. */
function fakeController(session: Record<string, unknown>) {
  const payout = signal<unknown>({ rows: [] });
  const controller = {
    state: { payout },
    withSession: <T>(work: (s: unknown) => Promise<T>) => work(session),
  };
  return { controller: controller as unknown as SettlementController, payout };
}

const bridge = (name = '내장부.csv') => ({
  openFiles: async () => [{ name, bytes: new Uint8Array([0x61]) }],
  saveFile: vi.fn(async () => true),
});

describe('the ledger cross-check', () => {
  test('a changed column keeps the others and the sheet', () => {
    const m = mapping({ sheet: 1, nameColumn: 1, metrics: [{ metric: 'net', label: '', column: 2 }] });
    expect(columnsWith(m, { metric: 'tax', column: 0 })).toEqual({ name: 1, metrics: { net: 2, tax: 0 } });
    expect(columnsWith(m, { name: null })).toEqual({ name: null, metrics: { net: 2 } });
    expect(columnsWith(m, { metric: 'net', column: null })).toEqual({ name: 1, metrics: { net: null } });
  });

  test('columns chosen by hand are compared without the file; a settlement change asks again while open', async () => {
    const complete = mapping({ complete: true, problem: null, nameColumn: 1, summary: '칸: 이름 「누구」 · 바꾸기' });
    const crossCheck = vi.fn(async () => ({ ...answer(mapping()), workbook: new Blob([]) }));
    const callWithBlobs = vi.fn(async () => ({ answer: answer(complete), blobs: [new ArrayBuffer(2)] }));
    const { controller, payout } = fakeController({ crossCheck, callWithBlobs });
    const saving = bridge();
    const cross = createCrossCheckController(controller, () => saving);
    cross.openSheet();
    await cross.pick();
    expect(cross.state.checked.value?.mapping.problem).toBe('이름 칸을 골라 주세요.');
    expect(cross.state.checked.value?.workbook).toBeNull();
    await cross.chooseColumn({ name: 1 });
    expect(callWithBlobs).toHaveBeenLastCalledWith('crossCheckColumns', {
      sheet: 0,
      columns: { name: 1, metrics: { net: null, tax: null } },
    });
    expect(cross.state.checked.value?.workbookName).toBe('정산대조표_봄.xlsx');
    payout.value = { rows: [{ name: '별빛' }] };
    await Promise.resolve();
    expect(callWithBlobs).toHaveBeenCalledTimes(2);
    expect(callWithBlobs).toHaveBeenLastCalledWith('crossCheckColumns', {
      sheet: 0,
      columns: { name: 1, metrics: { net: null, tax: null } },
    });
    // Closed, a change waits for the next opening.
    cross.closeSheet();
    payout.value = { rows: [] };
    expect(callWithBlobs).toHaveBeenCalledTimes(2);
    cross.openSheet();
    expect(callWithBlobs).toHaveBeenCalledTimes(3);
    await cross.save();
    expect(saving.saveFile).toHaveBeenCalledWith('정산대조표_봄.xlsx', expect.any(Uint8Array), expect.anything());
    expect(cross.state.status.value).toEqual({ tone: 'ok', text: '대조표를 저장했어요.' });
    expect(crossCheck).toHaveBeenCalledTimes(1);
    cross.dispose();
  });

  test('a file that does not read keeps the comparison on screen and says why once', async () => {
    const complete = mapping({ complete: true, problem: null, nameColumn: 1 });
    let fail = false;
    const crossCheck = vi.fn(async () => {
      if (fail)
        throw Object.assign(new Error('파일을 읽지 못했어요. 빈.csv: 내용이 있는 시트가 없어요'), {
          code: 'file-unreadable',
        });
      return { ...answer(complete), workbook: new Blob([]) };
    });
    const { controller } = fakeController({ crossCheck });
    const cross = createCrossCheckController(controller, () => bridge());
    await cross.pick();
    fail = true;
    await cross.pick();
    expect(cross.state.checked.value?.check.file).toBe('내장부.csv');
    expect(cross.state.status.value).toEqual({
      tone: 'bad',
      text: '파일을 읽지 못했어요. 빈.csv: 내용이 있는 시트가 없어요',
    });
    cross.dispose();
  });
});
