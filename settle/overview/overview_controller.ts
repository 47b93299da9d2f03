// The overview's controller: asks the engine session what the overview
// shows whenever the settlement changes, keeps the device's view choice,
// and runs the season confirmation and baseline operations. Every figure and
// sentence comes from the engine.

import { effect, signal, untracked } from '@preact/signals';
import type { Session } from '../../session/web/client';
import type { BroadcasterTotals, OverviewAnswer, SettlementAnswer } from '../../session/web/session_types';
import type { SettlementController } from '../controller/controller';
import { changeFailureText } from '../controller/failure_text';

export const VIEW_KEY = 'moasem:overview-view';
export type MoneyView = 'won' | 'unit' | 'pct';

export interface OverviewOptions {
  /** False for 실무자: expenses, company receipt share and profit stay hidden. */
  canSeeProfit?: boolean;
  /** "이 PC" on the desktop, "이 브라우저" in a browser. */
  deviceWord?: string;
  /** The device storage the view is remembered in (localStorage by default). */
  storage?: Pick<Storage, 'getItem' | 'setItem'> | null;
}

function deviceStorage(): Pick<Storage, 'getItem' | 'setItem'> | null {
  try {
    return typeof localStorage === 'undefined' ? null : localStorage;
  } catch {
    return null;
  }
}

export function createOverviewController(controller: SettlementController, options: OverviewOptions = {}) {
  const storage = options.storage === undefined ? deviceStorage() : options.storage;
  const canSeeProfit = options.canSeeProfit ?? true;
  const deviceWord = options.deviceWord ?? '이 브라우저';
  const readStored = (): string => {
    try {
      return storage?.getItem(VIEW_KEY) ?? 'won';
    } catch {
      return 'won';
    }
  };

  const state = {
    answer: signal<OverviewAnswer | null>(null),
    /** The view asked for (stored); the answer says which one is shown. */
    view: signal<string>(readStored()),
    /** The panel shown right after confirming, until the screen is left. */
    justConfirmed: signal(false),
    busy: signal(false),
    message: signal(''),
    filteredTotals: signal<BroadcasterTotals | null>(null),
  };
  const s = controller.state;

  let running = false;
  let again = false;
  let disposed = false;

  const ask = (session: Session) =>
    session.call('overview', {
      view: state.view.peek(),
      canSeeProfit,
      deviceWord,
      carryOver: s.carryOver.peek() !== null,
      unassignedAnswered: s.windowAnswers.peek().includes('unassigned'),
    });

  async function refresh(): Promise<void> {
    if (running) {
      again = true;
      return;
    }
    running = true;
    try {
      do {
        again = false;
        const answer = await controller.withSession(ask);
        if (!disposed) state.answer.value = answer;
      } while (again && !disposed);
    } catch (error) {
      state.message.value = changeFailureText(error);
    } finally {
      running = false;
    }
  }

  // What the overview reads: a change of any asks again.
  const inputs = () => [
    s.payout.value,
    s.payoutState.value,
    s.computed.value,
    s.carryOver.value,
    s.windowAnswers.value,
    s.selectedRounds.value,
    s.excludedPerformers.value,
  ];
  // The inputs the last answer asked with the settlement was made for.
  let shownFor: unknown[] | null = null;

  // After a settlement answer the overview is asked in the same turn and
  // drawn with it (one pass); the effect then finds its inputs answered.
  const unfollow = controller.followSettlement(async (session) => {
    const asked = untracked(inputs);
    const answer = await ask(session);
    return () => {
      if (disposed) return;
      state.answer.value = answer;
      const now = untracked(inputs);
      // The window's facts it was asked with (carry-over, answers) moved
      // meanwhile: the effect asks again.
      shownFor = now[3] === asked[3] && now[4] === asked[4] ? now : null;
    };
  });

  const stop = effect(() => {
    const now = inputs();
    if (shownFor && now.every((v, i) => v === shownFor![i])) return;
    void refresh();
  });

  /** One operation that answers a settlement with its state. */
  async function settle(op: 'finalizeSeason' | 'clearFinal' | 'setBaselineNow' | 'revertBaseline' | 'clearBaseline') {
    state.busy.value = true;
    try {
      await controller.withSession(async (session, settled) => {
        const answer: SettlementAnswer = await session.call(op, {});
        await settled(answer);
      });
      state.message.value = '';
    } catch (error) {
      state.message.value = changeFailureText(error);
    } finally {
      state.busy.value = false;
    }
  }

  return {
    state,
    canSeeProfit,
    deviceWord,
    refresh,
    setView(view: MoneyView) {
      state.view.value = view;
      try {
        storage?.setItem(VIEW_KEY, view);
      } catch {
        // Not remembered on this device; the choice holds for the window.
      }
      void refresh();
    },
    async finalizeSeason() {
      await settle('finalizeSeason');
      if (!state.message.peek()) state.justConfirmed.value = true;
    },
    async clearFinal() {
      state.justConfirmed.value = false;
      await settle('clearFinal');
    },
    setBaselineNow: () => settle('setBaselineNow'),
    revertBaseline: () => settle('revertBaseline'),
    clearBaseline: () => settle('clearBaseline'),
    /** The table's totals over the rows a search left. */
    async totalsOf(names: string[] | null) {
      if (!names) {
        state.filteredTotals.value = null;
        return;
      }
      state.filteredTotals.value = await controller.withSession((session) =>
        session.call('overviewTotals', { names, view: state.view.peek() }),
      );
    },
    dispose() {
      disposed = true;
      stop();
      unfollow();
    },
  };
}

export type OverviewController = ReturnType<typeof createOverviewController>;

/** Copies text to the clipboard, or through a hidden read-only text area; answers the sentence to show. */
export async function copyText(text: string): Promise<{ ok: boolean; message: string }> {
  const done = { ok: true, message: '요약을 복사했어요. 카톡 · 메모에 붙여 넣으면 돼요' };
  const failed = (why: string) => ({
    ok: false,
    message: `복사하지 못했어요. 브라우저가 클립보드를 막았어요 (${why})`,
  });
  try {
    if (navigator.clipboard?.writeText) {
      await navigator.clipboard.writeText(text);
      return done;
    }
  } catch {
    // Fall through to the copy command.
  }
  if (typeof document === 'undefined' || typeof document.execCommand !== 'function')
    return failed('클립보드를 쓸 수 없는 환경');
  const area = document.createElement('textarea');
  area.value = text;
  area.readOnly = true;
  area.style.position = 'fixed';
  area.style.opacity = '0';
  document.body.appendChild(area);
  area.select();
  try {
    return document.execCommand('copy') ? done : failed('클립보드를 쓸 수 없는 환경');
  } catch (error) {
    return failed(error instanceof Error ? error.message : String(error));
  } finally {
    area.remove();
  }
}
