// The one store of the workspaces in a window: the list, the open
// workspace's state as a signal, and their mirror in account storage. While
// nobody is signed in nothing is written and the work lives in memory.

import { batch, computed, signal } from '@preact/signals';
import type { AccountStorage, AccountSwitch } from './accountStorage';
import { applyBundle as bundleToWorkspaces, buildBundle, type WorkspaceBundle } from './bundle';
import { defaultPayoutState, payoutStateText, readPayoutState, type PayoutStateJson } from './payoutState';
import { PAYOUT_STATE_KEY, WORKSPACES_KEY } from './storageKeys';
import { saveFailureText } from './storeTexts';
import {
  activeName,
  addWorkspace,
  defaultMeta,
  editWorkspaceState,
  metaText,
  newWorkspaceId,
  readMeta,
  removeWorkspace,
  renameWorkspace,
  switchWorkspace,
  type OpenWorkspaces,
} from './workspaceMeta';

export interface WorkspaceStoreOptions {
  accounts: AccountStorage;
  /** "이 PC" or "이 브라우저". */
  place: string;
  now?: () => number;
  random?: () => number;
}

export type WorkspaceStore = ReturnType<typeof createWorkspaceStore>;

function defaults(): OpenWorkspaces {
  return { meta: defaultMeta(), open: defaultPayoutState() };
}

export function createWorkspaceStore({ accounts, place, now = Date.now, random = Math.random }: WorkspaceStoreOptions) {
  const loadStored = (): OpenWorkspaces => ({
    meta: readMeta(accounts.get(WORKSPACES_KEY)),
    open: readPayoutState(accounts.get(PAYOUT_STATE_KEY)),
  });

  const workspaces = signal<OpenWorkspaces>(accounts.accountId() ? loadStored() : defaults());
  const accountId = signal<string | null>(accounts.accountId());
  /** The last failure to write the open state, shown under the store note. */
  const saveError = signal<string | null>(null);
  /** Counts every time other settings are opened (switch, add, remove, import, account change), not edits. */
  const generation = signal({ count: 0, forgetsFile: false });
  const bump = (forgetsFile = false) => {
    generation.value = { count: generation.peek().count + 1, forgetsFile };
  };

  const meta = computed(() => workspaces.value.meta);
  const open = computed(() => workspaces.value.open);
  const activeId = computed(() => workspaces.value.meta.active);
  const openName = computed(() => activeName(workspaces.value.meta));
  const signedIn = computed(() => accountId.value !== null);

  function writeOpen(state: PayoutStateJson) {
    try {
      accounts.set(PAYOUT_STATE_KEY, payoutStateText(state));
      saveError.value = null;
    } catch (error) {
      saveError.value = saveFailureText(place, error);
    }
  }

  function writeMeta(next: OpenWorkspaces) {
    try {
      accounts.set(WORKSPACES_KEY, metaText(next.meta));
    } catch {
      // the open state's failure is the one shown
    }
  }

  function persist(next: OpenWorkspaces, previous: OpenWorkspaces) {
    if (accounts.accountId() === null) return;
    if (next.open !== previous.open || next.meta.active !== previous.meta.active) writeOpen(next.open);
    if (next.meta !== previous.meta) writeMeta(next);
  }

  function commit(next: OpenWorkspaces, opensOther = false) {
    const previous = workspaces.peek();
    if (next === previous) return;
    batch(() => {
      workspaces.value = next;
      if (opensOther || next.meta.active !== previous.meta.active) bump();
    });
    persist(next, previous);
  }

  return {
    workspaces,
    meta,
    open,
    activeId,
    openName,
    signedIn,
    accountId,
    saveError,
    generation,
    place,

    /** Replaces the open workspace's state (the settlement controller's saves). */
    setOpenState(state: PayoutStateJson) {
      commit({ ...workspaces.peek(), open: state });
    },
    updateOpenState(edit: (state: PayoutStateJson) => PayoutStateJson) {
      commit({ ...workspaces.peek(), open: edit(workspaces.peek().open) });
    },
    /** Edits any workspace's state; the open one directly. */
    editState(id: string, edit: (state: PayoutStateJson) => PayoutStateJson | null) {
      commit(editWorkspaceState(workspaces.peek(), id, edit));
    },
    switchTo(id: string) {
      commit(switchWorkspace(workspaces.peek(), id));
    },
    add(name: string): string {
      const id = newWorkspaceId(now(), random);
      commit(addWorkspace(workspaces.peek(), name, id));
      return id;
    },
    rename(id: string, name: string) {
      const current = workspaces.peek();
      commit({ ...current, meta: renameWorkspace(current.meta, id, name) });
    },
    remove(id: string) {
      commit(removeWorkspace(workspaces.peek(), id));
    },
    buildBundle(): WorkspaceBundle {
      const current = workspaces.peek();
      return buildBundle(current.meta, current.open);
    },
    applyBundle(bundle: WorkspaceBundle) {
      commit(bundleToWorkspaces(bundle), true);
    },
    /**
     * The account's answer to a sign-in change: "load" reads the stored
     * workspaces, "reset" installs the defaults, "keep" carries the work
     * done while signed out into the account and saves it from now on.
     */
    switchAccount(id: string | null): AccountSwitch {
      const result = accounts.switchAccount(id);
      batch(() => {
        accountId.value = accounts.accountId();
        if (result === 'load') workspaces.value = loadStored();
        else if (result === 'reset') workspaces.value = defaults();
        if (result === 'load') bump();
        if (result === 'reset') bump(true);
        else if (result === 'keep') {
          writeOpen(workspaces.peek().open);
          writeMeta(workspaces.peek());
        }
        if (result === 'reset' || result === 'load') saveError.value = null;
      });
      return result;
    },
  };
}
