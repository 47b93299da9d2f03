// "계좌 한 번에 넣기": the pasted text is read by the engine session on every
// change (nothing is kept), and written in one change when confirmed.

import { signal } from '@preact/signals';
import type { AccountPasteReading } from '../../session/web/session_types';
import type { SettlementController } from '../controller/controller';
import { errorText } from '../controller/failure_text';

const READ_PAUSE_MS = 120;

export function createBulkAccountsController(controller: SettlementController) {
  const text = signal('');
  const reading = signal<AccountPasteReading | null>(null);
  const message = signal<{ tone: 'ok' | 'bad'; text: string } | null>(null);
  const busy = signal(false);
  /** True from a keystroke until the engine has read that text: what 넣기 writes is what the list shows. */
  const pending = signal(false);
  let timer: ReturnType<typeof setTimeout> | null = null;
  let asked = 0;

  async function read(value: string) {
    const serial = ++asked;
    if (value.trim() === '') {
      reading.value = null;
      pending.value = false;
      return;
    }
    try {
      const answer = await controller.withSession((session) => session.call('readAccountPaste', { text: value }));
      if (serial === asked) reading.value = answer;
    } catch (error) {
      if (serial === asked)
        message.value = { tone: 'bad', text: `붙여넣은 내용을 읽지 못했어요. 원래 오류: ${errorText(error)}` };
    } finally {
      if (serial === asked) pending.value = false;
    }
  }

  function setText(value: string) {
    text.value = value;
    message.value = null;
    pending.value = true;
    if (timer) clearTimeout(timer);
    timer = setTimeout(() => {
      timer = null;
      void read(value);
    }, READ_PAUSE_MS);
  }

  async function apply() {
    if (busy.peek() || pending.peek()) return;
    busy.value = true;
    const value = text.peek();
    try {
      const applied = await controller.withSession(async (session, settled) => {
        const answer = await session.call('applyAccountPaste', { text: value });
        await settled(answer.settlement);
        return answer.applied;
      });
      asked++;
      text.value = '';
      reading.value = null;
      message.value = { tone: 'ok', text: `${applied}곳에 넣었어요. 이체 목록에서 확인해 주세요.` };
    } catch (error) {
      message.value = { tone: 'bad', text: `계좌를 넣지 못했어요. 원래 오류: ${errorText(error)}` };
    } finally {
      busy.value = false;
    }
  }

  /** Closing the sheet empties the text and the message. */
  function reset() {
    if (timer) clearTimeout(timer);
    timer = null;
    asked++;
    pending.value = false;
    text.value = '';
    reading.value = null;
    message.value = null;
  }

  return { text, reading, message, busy, pending, setText, apply, reset };
}

export type BulkAccountsController = ReturnType<typeof createBulkAccountsController>;
