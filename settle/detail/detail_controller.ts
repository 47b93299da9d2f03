// The broadcaster detail's controller: one per settlement controller. It asks
// the engine session what the sheet shows about one row, sends the rule edits
// through the settlement controller, and the same-person merges as alias
// changes of the workspace state. Every amount and text with money comes
// from the engine.

import { effect, signal } from '@preact/signals';
import type { BjDetail } from '../../session/web/session_types';
import type { SettlementController } from '../controller/controller';
import { changeFailureText } from '../controller/failure_text';
import type { BjRule } from '../types';

export function createDetailController(controller: SettlementController) {
  const s = {
    name: signal<string | null>(null),
    detail: signal<BjDetail | null>(null),
    error: signal(''),
  };
  let serial = 0;

  async function load(name: string) {
    const mine = ++serial;
    try {
      const detail = await controller.withSession((session) => session.call('bjDetail', { name }));
      if (mine === serial && s.name.peek() === name) {
        s.detail.value = detail;
        s.error.value = '';
      }
    } catch (error) {
      if (mine === serial) s.error.value = changeFailureText(error);
    }
  }

  // The sheet follows every new settlement while it is open.
  const stop = effect(() => {
    void controller.state.payout.value;
    // Outside the effect: the call itself touches signals it must not track.
    queueMicrotask(() => {
      const name = s.name.peek();
      if (name) void load(name);
    });
  });

  function open(name: string) {
    s.name.value = name;
    if (s.detail.peek()?.name !== name) s.detail.value = null;
    return load(name);
  }

  function close() {
    serial++;
    s.name.value = null;
    s.detail.value = null;
  }

  function setRule(patch: Partial<BjRule> | Record<string, unknown>) {
    const name = s.name.peek();
    return name ? controller.setRule(name, patch) : Promise.resolve();
  }

  function aliases(): Record<string, string> {
    const state = controller.state.payoutState.peek();
    return { ...((state?.aliases as Record<string, string> | undefined) ?? {}) };
  }

  /** Saved aliases change what the import merges: the import is read again after. */
  async function changeAliases(next: Record<string, string>) {
    try {
      await controller.withSession(async (session, settled) =>
        settled(await session.call('changePayoutState', { set: { aliases: next } })),
      );
      await controller.setIncludeRepresentative(controller.state.includeRepresentative.peek());
    } catch (error) {
      s.error.value = changeFailureText(error);
    }
  }

  /** The other name's donations go to `main` from now on. */
  function mergeSamePerson(other: string, main: string) {
    return changeAliases({ ...aliases(), [other]: main });
  }

  function splitSamePerson(alias: string) {
    const next = aliases();
    delete next[alias];
    return changeAliases(next);
  }

  return { state: s, open, close, load, setRule, mergeSamePerson, splitSamePerson, dispose: stop };
}

export type DetailController = ReturnType<typeof createDetailController>;

const controllers = new WeakMap<SettlementController, DetailController>();

export function detailControllerOf(controller: SettlementController): DetailController {
  let found = controllers.get(controller);
  if (!found) {
    found = createDetailController(controller);
    controllers.set(controller, found);
  }
  return found;
}
