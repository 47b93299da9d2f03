// The transfer list's controller: one per settlement controller. It asks the
// engine session for the list and the explanations, sends the marks, and
// saves the re-transfer workbook and the statement pages through the
// platform bridge. Every amount and text with money comes from the engine.

import { effect, signal } from '@preact/signals';
import { WEB_PAGE_FILE, WORKBOOK_FILE } from '../../desktop/bridge/fileTypes';
import type { HoldReason, TransferExplanation, TransferListView } from '../../session/web/session_types';
import type { SettlementController } from '../controller/controller';
import { changeFailureText } from '../controller/failure_text';
import { saveThroughBridge, SAVE_CANCELLED } from './save_through_bridge';

export const HOLD_REASONS: HoldReason[] = ['계좌 확인 중', '예금주 다름', '세금 정보 없음', '기타'];

export type Tone = 'busy' | 'ok' | 'muted' | 'bad';
export interface StatusText {
  text: string;
  tone: Tone;
}

const utf8 = new TextEncoder();

export function createTransferController(controller: SettlementController) {
  const s = {
    list: signal<TransferListView | null>(null),
    explanation: signal<TransferExplanation | null>(null),
    /** The message line of the list (the re-transfer file, failures). */
    message: signal<StatusText | null>(null),
    /** Page saves by recipient key ("bj:{name}" for a broadcaster page). */
    pageStatus: signal<Record<string, StatusText>>({}),
    saving: signal<Record<string, boolean>>({}),
    /** Recipient keys whose marks are being changed. */
    busy: signal<Record<string, boolean>>({}),
  };

  async function refresh() {
    if (!controller.state.payout.peek()) {
      s.list.value = null;
      return;
    }
    try {
      s.list.value = await controller.withSession((session) => session.call('transferList', {}));
    } catch (error) {
      s.message.value = { text: changeFailureText(error), tone: 'bad' };
    }
  }

  // After a settlement answer the list is asked in the same turn and drawn
  // with it; the effect then finds that settlement shown.
  let shownFor: unknown = undefined;
  const unfollow = controller.followSettlement(async (session) => {
    const list = controller.state.payout.peek() ? await session.call('transferList', {}) : null;
    return () => {
      if (!list || !controller.state.payout.peek()) return;
      s.list.value = list;
      shownFor = controller.state.payout.peek();
    };
  });

  // The list follows every new settlement (a rate, a support, another file).
  const stop = effect(() => {
    if (controller.state.payout.value === shownFor) return;
    // Outside the effect: the call itself touches signals it must not track.
    queueMicrotask(() => void refresh());
  });

  function setBusy(key: string, on: boolean) {
    const next = { ...s.busy.peek() };
    if (on) next[key] = true;
    else delete next[key];
    s.busy.value = next;
  }

  async function mark(key: string, work: (recipient: string) => Parameters<typeof controller.withSession>[0]) {
    setBusy(key, true);
    try {
      await controller.withSession(work(key));
      s.message.value = null;
    } catch (error) {
      s.message.value = { text: changeFailureText(error), tone: 'bad' };
    } finally {
      setBusy(key, false);
    }
  }

  const togglePaidMark = (recipient: string) =>
    mark(recipient, (r) => async (session, settled) => settled(await session.call('togglePaidMark', { recipient: r })));
  const toggleReturnedMark = (recipient: string) =>
    mark(
      recipient,
      (r) => async (session, settled) => settled(await session.call('toggleReturnedMark', { recipient: r })),
    );
  const setHold = (recipient: string, reason: HoldReason | null) =>
    mark(
      recipient,
      (r) => async (session, settled) => settled(await session.call('setHold', { recipient: r, reason })),
    );

  async function openExplanation(recipient: string) {
    try {
      s.explanation.value = await controller.withSession((session) =>
        session.call('transferExplanation', { recipient }),
      );
    } catch (error) {
      s.message.value = { text: changeFailureText(error), tone: 'bad' };
    }
  }

  function closeExplanation() {
    s.explanation.value = null;
  }

  async function saveRetransfer() {
    try {
      const { answer, blobs: bytes } = await controller.withSession((session) =>
        session.callWithBlobs('retransferFile', {}),
      );
      if (!answer.fileName || bytes.length === 0) return;
      s.message.value = { text: '저장하는 중…', tone: 'busy' };
      const outcome = await saveThroughBridge(answer.fileName, new Uint8Array(bytes[0]), WORKBOOK_FILE);
      if (outcome.saved) s.message.value = { text: answer.message ?? '', tone: 'ok' };
      else if (outcome.cancelled) s.message.value = { text: SAVE_CANCELLED, tone: 'muted' };
      else s.message.value = { text: `재이체 파일을 저장하지 못했어요. 원래 오류: ${outcome.error}`, tone: 'bad' };
    } catch (error) {
      s.message.value = {
        text: `재이체 파일을 저장하지 못했어요. 원래 오류: ${changeFailureText(error)}`,
        tone: 'bad',
      };
    }
  }

  function setPageStatus(key: string, status: StatusText) {
    s.pageStatus.value = { ...s.pageStatus.peek(), [key]: status };
  }

  /**
   * A confirmation page, asked by the recipient's key (an agency and a person
   * may share a name), or a broadcaster's own page, asked by the row's name.
   */
  async function savePage(statusKey: string, name: string, broadcaster: boolean) {
    if (s.saving.peek()[statusKey]) return;
    s.saving.value = { ...s.saving.peek(), [statusKey]: true };
    setPageStatus(statusKey, { text: '저장하는 중…', tone: 'busy' });
    try {
      const page = await controller.withSession((session) =>
        session.call('statementPage', { recipient: broadcaster ? name : statusKey, broadcaster }),
      );
      const outcome = await saveThroughBridge(page.fileName, utf8.encode(page.html), WEB_PAGE_FILE);
      if (outcome.saved)
        setPageStatus(statusKey, {
          text: broadcaster
            ? 'BJ용 정산서를 저장했어요. 엔터피 · 회사 몫 · 다른 BJ 는 들어 있지 않아요'
            : '확인용 페이지를 저장했어요. 메신저로 보내면 받는 분이 휴대폰에서 바로 열어요',
          tone: 'ok',
        });
      else if (outcome.cancelled) setPageStatus(statusKey, { text: SAVE_CANCELLED, tone: 'muted' });
      else setPageStatus(statusKey, { text: `저장하지 못했어요. 원래 오류: ${outcome.error}`, tone: 'bad' });
    } catch (error) {
      setPageStatus(statusKey, { text: `저장하지 못했어요. 원래 오류: ${changeFailureText(error)}`, tone: 'bad' });
    } finally {
      const next = { ...s.saving.peek() };
      delete next[statusKey];
      s.saving.value = next;
    }
  }

  return {
    state: s,
    refresh,
    togglePaidMark,
    toggleReturnedMark,
    setHold,
    openExplanation,
    closeExplanation,
    saveRetransfer,
    saveSharePage: (key: string, name: string) => savePage(key, name, false),
    saveBjPage: (name: string) => savePage(`bj:${name}`, name, true),
    dispose() {
      stop();
      unfollow();
    },
  };
}

export type TransferController = ReturnType<typeof createTransferController>;

const controllers = new WeakMap<SettlementController, TransferController>();

/** The transfer controller of a settlement controller, made on first use. */
export function transferControllerOf(controller: SettlementController): TransferController {
  let found = controllers.get(controller);
  if (!found) {
    found = createTransferController(controller);
    controllers.set(controller, found);
  }
  return found;
}
