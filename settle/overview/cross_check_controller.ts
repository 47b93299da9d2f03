// The ledger cross-check: the operator's own settlement file is read once by
// the engine session and kept there; choosing another sheet or other columns
// asks for the comparison again without sending the file, and so does a
// settlement change while the sheet is open. The settlement itself is never
// changed by this.

import { effect, signal } from '@preact/signals';
import { WORKBOOK_FILE } from '../../desktop/bridge/fileTypes';
import type { PlatformBridge } from '../../desktop/bridge/platform';
import type { CrossCheckColumnsArgs, LedgerCheckAnswer, LedgerMapping } from '../../session/web/session_types';
import type { SettlementController } from '../controller/controller';
import { errorText } from '../controller/failure_text';
import { engineFailure } from '../engine_client';

export type CrossCheckBridge = Pick<PlatformBridge, 'openFiles' | 'saveFile'>;

export interface CheckCell {
  metric: string;
  status: string | null;
  text: string;
}
export interface CheckLine {
  status: string;
  label: string;
  tone: string;
  title: string;
  cells: CheckCell[];
}
/** The comparison as the engine writes it. */
export interface CheckView {
  file: string;
  lines: CheckLine[];
  summary: string;
  allMatch: string | null;
}

export interface Checked {
  check: CheckView;
  mapping: LedgerMapping;
  workbookName: string | null;
  workbook: Blob | null;
}

export interface CrossCheckStatus {
  tone: 'ok' | 'bad' | 'muted';
  text: string;
}

const WORKBOOK_TYPE = 'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet';

function checkedOf(answer: LedgerCheckAnswer, blobs: ArrayBuffer[] | Blob): Checked {
  const workbook =
    answer.workbookName === null ? null : blobs instanceof Blob ? blobs : new Blob(blobs, { type: WORKBOOK_TYPE });
  return {
    check: answer.check as unknown as CheckView,
    mapping: answer.mapping,
    workbookName: answer.workbookName,
    workbook,
  };
}

/** The columns of a mapping with one of them chosen anew (null: "안 맞춤"). */
export function columnsWith(
  mapping: LedgerMapping,
  changed: { name: number | null } | { metric: string; column: number | null },
): NonNullable<CrossCheckColumnsArgs['columns']> {
  const metrics: Record<string, number | null> = {};
  for (const m of mapping.metrics) metrics[m.metric] = m.column;
  if ('metric' in changed) metrics[changed.metric] = changed.column;
  return { name: 'name' in changed ? changed.name : mapping.nameColumn, metrics };
}

export function createCrossCheckController(
  controller: SettlementController,
  bridge: () => CrossCheckBridge | Promise<CrossCheckBridge>,
) {
  const state = {
    checked: signal<Checked | null>(null),
    open: signal(false),
    reading: signal(false),
    /** "전체" instead of "다른 것만". */
    all: signal(false),
    status: signal<CrossCheckStatus | null>(null),
    /** Counts the files read, so that the mapping editor starts afresh for each. */
    picked: signal(0),
  };
  /** What the comparison was last asked with; a settlement change asks it again. */
  let choice: CrossCheckColumnsArgs | null = null;
  let asked = 0;

  async function compare(args: CrossCheckColumnsArgs) {
    choice = args;
    const mine = ++asked;
    try {
      const { answer, blobs } = await controller.withSession((session) =>
        session.callWithBlobs('crossCheckColumns', args),
      );
      if (mine === asked) state.checked.value = checkedOf(answer, blobs);
    } catch (error) {
      if (mine === asked) state.status.value = { tone: 'bad', text: engineFailure(error).message };
    }
  }

  /** Picks the file and compares it under the columns its headers name. */
  async function pick() {
    if (state.reading.peek()) return;
    state.reading.value = true;
    try {
      const files = await (await bridge()).openFiles();
      const file = files?.[0];
      if (!file) return;
      const answer = await controller.withSession((session) =>
        session.crossCheck({ name: file.name, bytes: file.bytes }),
      );
      ++asked;
      choice = { sheet: answer.mapping.sheet };
      state.checked.value = checkedOf(answer, answer.workbook);
      state.picked.value++;
      state.status.value = null;
    } catch (error) {
      // The comparison on screen, if any, stays.
      const { code, message } = engineFailure(error);
      state.status.value = { tone: 'bad', text: code === 'internal' ? `파일을 읽지 못했어요. ${message}` : message };
    } finally {
      state.reading.value = false;
    }
  }

  function chooseSheet(sheet: number) {
    state.status.value = null;
    return compare({ sheet });
  }

  function chooseColumn(changed: { name: number | null } | { metric: string; column: number | null }) {
    const checked = state.checked.peek();
    if (!checked) return Promise.resolve();
    state.status.value = null;
    return compare({ sheet: checked.mapping.sheet, columns: columnsWith(checked.mapping, changed) });
  }

  async function save() {
    const checked = state.checked.peek();
    if (!checked?.workbook || !checked.workbookName) return;
    try {
      const bytes = new Uint8Array(await checked.workbook.arrayBuffer());
      const saved = await (await bridge()).saveFile(checked.workbookName, bytes, WORKBOOK_FILE);
      state.status.value = saved
        ? { tone: 'ok', text: '대조표를 저장했어요.' }
        : { tone: 'muted', text: '저장을 취소했어요' };
    } catch (error) {
      state.status.value = { tone: 'bad', text: `대조표를 저장하지 못했어요. 원래 오류: ${errorText(error)}` };
    }
  }

  // While the sheet is open, a changed settlement is compared again.
  let seen: unknown = controller.state.payout.peek();
  const stop = effect(() => {
    const payout = controller.state.payout.value;
    const open = state.open.value;
    if (!open || payout === seen) return;
    seen = payout;
    if (choice && state.checked.peek() && payout) void compare(choice);
  });

  return {
    state,
    pick,
    chooseSheet,
    chooseColumn,
    save,
    openSheet() {
      state.open.value = true;
    },
    closeSheet() {
      state.open.value = false;
    },
    dispose: stop,
  };
}

export type CrossCheckController = ReturnType<typeof createCrossCheckController>;
