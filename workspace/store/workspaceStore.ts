// The one store of the workspaces in a window: the list, the open
// workspace's state text as signals, and their mirror in account storage.
// While nobody is signed in nothing is written and the work lives in memory.
// Every change of the records is an engine operation; they run one after
// another, each on the texts the previous one left.

import { batch, computed, signal } from '@preact/signals';
import type { CompanyRecord } from '../../session/web/session_types';
import type { AccountStorage, AccountSwitch } from './accountStorage';
import { randomBase64, type WorkspaceRecords, type WorkspacesAnswer } from './records';
import { PAYOUT_STATE_KEY, WORKSPACES_KEY } from './storageKeys';
import { saveFailureText } from './storeTexts';

export interface WorkspaceStoreOptions {
  accounts: AccountStorage;
  records: WorkspaceRecords;
  /** "이 PC" or "이 브라우저". */
  place: string;
  now?: () => number;
  random?: () => string;
}

export type WorkspaceStore = ReturnType<typeof createWorkspaceStore>;

export interface WorkspaceEntry {
  id: string;
  name: string;
}

interface Texts {
  /** The WorkspaceMeta text ("" = none stored yet: the engine reads it as the default). */
  meta: string;
  /** The open workspace's PayoutState text ("" = the default state). */
  open: string;
  active: string;
  list: WorkspaceEntry[];
}

const DEFAULTS: Texts = { meta: '', open: '', active: 'main', list: [{ id: 'main', name: '기본' }] };

export function createWorkspaceStore({
  accounts,
  records,
  place,
  now = Date.now,
  random = randomBase64,
}: WorkspaceStoreOptions) {
  const stored = (): Texts => ({
    ...DEFAULTS,
    meta: accounts.get(WORKSPACES_KEY) ?? '',
    open: accounts.get(PAYOUT_STATE_KEY) ?? '',
  });

  const texts = signal<Texts>(accounts.accountId() ? stored() : DEFAULTS);
  const accountId = signal<string | null>(accounts.accountId());
  /** The last failure to write the open state, shown under the store note. */
  const saveError = signal<string | null>(null);
  /** Counts every time other settings are opened (switch, add, remove, import, account change), not edits. */
  const generation = signal({ count: 0, forgetsFile: false });
  /** The last failure of a workspace operation, for the sheet. */
  const operationError = signal<string | null>(null);

  const list = computed(() => texts.value.list);
  const activeId = computed(() => texts.value.active);
  const openName = computed(() => texts.value.list.find((entry) => entry.id === texts.value.active)?.name ?? '');
  const openState = computed(() => texts.value.open);
  /** The WorkspaceMeta text ("" = the default): the other workspaces' states and the company record. */
  const metaText = computed(() => texts.value.meta);
  const signedIn = computed(() => accountId.value !== null);

  const bump = (forgetsFile = false) => {
    generation.value = { count: generation.peek().count + 1, forgetsFile };
  };

  function writeOpen(open: string) {
    try {
      accounts.set(PAYOUT_STATE_KEY, open);
      saveError.value = null;
    } catch (error) {
      saveError.value = saveFailureText(place, error);
    }
  }

  function writeMeta(meta: string) {
    try {
      accounts.set(WORKSPACES_KEY, meta);
    } catch {
      // the open state's failure is the one shown
    }
  }

  function commit(next: Texts, opensOther: boolean, write = true) {
    const previous = texts.peek();
    batch(() => {
      texts.value = next;
      if (opensOther) bump();
    });
    if (!write || accounts.accountId() === null) return;
    if (next.open !== previous.open || next.active !== previous.active) writeOpen(next.open);
    if (next.meta !== previous.meta) writeMeta(next.meta);
  }

  const fromAnswer = (answer: WorkspacesAnswer): Texts => ({
    meta: answer.meta,
    open: answer.open,
    active: answer.active,
    list: answer.list,
  });

  // Operations run one after another; each takes the texts as they are when it starts.
  let queue: Promise<unknown> = Promise.resolve();
  function run<T>(step: (current: Texts) => Promise<T>): Promise<T> {
    const next = queue.then(() => step(texts.peek()));
    queue = next.catch(() => {});
    return next;
  }

  function change(
    ask: (current: Texts) => Promise<WorkspacesAnswer>,
    opensOther: (answer: WorkspacesAnswer, current: Texts) => boolean,
    write = true,
  ) {
    return run(async (current) => {
      try {
        const answer = await ask(current);
        operationError.value = null;
        if (answer.changed) commit(fromAnswer(answer), opensOther(answer, current), write);
        return answer.changed;
      } catch (error) {
        operationError.value = error instanceof Error ? error.message : String(error);
        return false;
      }
    });
  }

  const activeChanged = (answer: WorkspacesAnswer, current: Texts) => answer.active !== current.active;

  /** The stored records read back clean; nothing is written until something changes. */
  function load() {
    return change(
      async (current) => ({
        ...(await records.call('readWorkspaces', { meta: current.meta, open: current.open })),
        changed: true,
      }),
      () => false,
      false,
    );
  }

  if (accounts.accountId()) void load();

  return {
    list,
    activeId,
    openName,
    openState,
    metaText,
    signedIn,
    accountId,
    saveError,
    operationError,
    generation,
    place,
    /** Waits until every operation asked for so far has answered. */
    settled: () => queue,

    /** The settlement controller's saves: the open workspace's new state text. */
    setOpenState(state: string) {
      const current = texts.peek();
      if (state !== current.open) commit({ ...current, open: state }, false);
    },
    switchTo(id: string) {
      return change((c) => records.call('switchWorkspace', { meta: c.meta, open: c.open, id }), activeChanged);
    },
    add(name: string) {
      return change(
        (c) => records.call('addWorkspace', { meta: c.meta, open: c.open, name, nowMs: now(), random: random() }),
        activeChanged,
      );
    },
    rename(id: string, name: string) {
      return change(
        (c) => records.call('renameWorkspace', { meta: c.meta, open: c.open, id, name }),
        () => false,
      );
    },
    remove(id: string) {
      return change((c) => records.call('removeWorkspace', { meta: c.meta, open: c.open, id }), activeChanged);
    },
    setBjChannelsIn(id: string, bjName: string, channels: Record<string, string>) {
      return change(
        (c) => records.call('setBjChannelsIn', { meta: c.meta, open: c.open, id, bjName, channels }),
        () => false,
      );
    },
    setBjAccountIn(id: string, bjName: string, account: string) {
      return change(
        (c) => records.call('setBjAccountIn', { meta: c.meta, open: c.open, id, bjName, account }),
        () => false,
      );
    },
    /** The crew's costs and side income (null removes them), kept in the workspace list. */
    setCompany(company: CompanyRecord | null) {
      return change(
        (c) => records.call('setCompanyRecord', { meta: c.meta, open: c.open, company }),
        () => false,
      );
    },
    /** Every workspace as one bundle text. */
    buildBundle(): Promise<string> {
      return run(async (c) => (await records.call('buildBundle', { meta: c.meta, open: c.open })).text);
    },
    /** Replaces every workspace with those of a bundle text (read strictly; throws its error). */
    applyBundle(text: string): Promise<void> {
      return run(async () => {
        const answer = await records.call('applyBundle', { text });
        commit(fromAnswer(answer), true);
      });
    },
    /**
     * The account's answer to a sign-in change: "load" reads the stored
     * workspaces, "reset" installs the defaults and forgets the file, "keep"
     * carries the work done while signed out into the account.
     */
    switchAccount(id: string | null): AccountSwitch {
      const result = accounts.switchAccount(id);
      batch(() => {
        accountId.value = accounts.accountId();
        if (result === 'load') {
          texts.value = stored();
          bump();
        } else if (result === 'reset') {
          texts.value = DEFAULTS;
          bump(true);
        }
        if (result === 'load' || result === 'reset') saveError.value = null;
      });
      if (result === 'load') void load();
      if (result === 'keep') {
        writeOpen(texts.peek().open);
        writeMeta(texts.peek().meta);
      }
      return result;
    },
  };
}
