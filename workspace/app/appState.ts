// The long-lived holders of a window, created once: the workspace store and
// the settlement controller of the open workspace. Route changes never
// recreate them, so the landing page, the app and the tools keep the file.

import { computed, effect, signal, type ReadonlySignal, type Signal } from '@preact/signals';
import type { DonationFile, PlatformBridge } from '../../desktop/bridge/platform';
import { engineClient, type EngineClient } from '../../session/web/client';
import { createSettlementController } from '../../settle';
import type { AccountLayer } from '../store/accountLayer';
import { createAccountStorage, pageLocalStorage, type AccountStorage } from '../store/accountStorage';
import { createDocSettings } from '../store/docSettings';
import { accountPresetStore } from '../store/presetStore';
import * as storageKeys from '../store/storageKeys';
import { createWorkspaceStore } from '../store/workspaceStore';
import { takeLoginReturn } from './loginReturn';
import { navigate } from './navigation';
import {
  disposeController,
  giveFiles,
  loadedFileOf,
  loadedFilesOf,
  switchInPlace,
  type SettleController,
} from './settleSeam';

export interface AppState {
  engine: EngineClient;
  bridge: PlatformBridge;
  store: ReturnType<typeof createWorkspaceStore>;
  /** Account-scoped storage for the screens' own keys (column presets, …). */
  accounts: AccountStorage;
  docSettings: ReturnType<typeof createDocSettings>;
  /** The controller of the open workspace, rebuilt when it changes. */
  controller: Signal<SettleController>;
  /** Whether a donation file is loaded, and its name. */
  loadedName: ReadonlySignal<string | null>;
  dispose(): void;
}

export function createAppState({
  bridge,
  accounts: accountLayer,
  place,
}: {
  bridge: PlatformBridge;
  accounts: AccountLayer;
  place: string;
}): AppState {
  const accounts = createAccountStorage(pageLocalStorage(), accountLayer.initialAccountId());
  const engine = engineClient();
  const store = createWorkspaceStore({ accounts, records: engine, place });
  const docSettings = createDocSettings(accounts);
  // Test builds only: the browser tests compare the page's storage keys with the engine's.
  if (import.meta.env.MODE === 'test') Object.assign(globalThis, { __moasemTest: { engine, storageKeys } });

  const presetStore = accountPresetStore(accounts);
  const makeController = (workspaceId: string) => {
    const deps = {
      engine,
      workspaceId,
      // The saved PayoutState text ("" while none is saved: the engine reads it as the default).
      loadState: () => store.openState.peek(),
      saveState: (next: unknown) => store.setOpenState(typeof next === 'string' ? next : JSON.stringify(next)),
      bridge,
      presetStore,
      documents: docSettings,
    };
    return createSettlementController(deps);
  };

  const controller = signal<SettleController>(makeController(store.activeId.peek()));
  let builtFor = store.generation.peek();

  // A switch, an imported bundle or an account change opens other settings:
  // the next controller takes them, and the loaded file moves over.
  const stopRebuild = effect(() => {
    const generation = store.generation.value;
    if (generation === builtFor) return;
    builtFor = generation;
    const carryFiles = !generation.forgetsFile;
    const previous = controller.peek();
    if (carryFiles && switchInPlace(previous, store.activeId.peek(), store.openState.peek())) return;
    const files: DonationFile[] | null = carryFiles ? loadedFilesOf(previous) : null;
    disposeController(previous);
    const next = makeController(store.activeId.peek());
    controller.value = next;
    if (files) giveFiles(next, files);
  });

  const stopAccount = accountLayer.onAccountChange((id) => {
    // "reset" (signed out) forgets the loaded file with the settings.
    store.switchAccount(id);
    if (id !== null) {
      const back = takeLoginReturn(windowStorage(), `${location.pathname}${location.search}`);
      if (back) navigate(back);
    }
    docSettings.reload();
  });

  const stopClearing = accountLayer.onDeviceCleared?.((id) => {
    accounts.wipe(id);
    docSettings.reload();
  });

  const loadedName = computed(() => loadedFileOf(controller.value)?.name ?? null);

  return {
    engine,
    bridge,
    store,
    accounts,
    docSettings,
    controller,
    loadedName,
    dispose() {
      stopRebuild();
      stopAccount();
      stopClearing?.();
    },
  };
}

function windowStorage(): Storage | null {
  try {
    return sessionStorage;
  } catch {
    return null;
  }
}
