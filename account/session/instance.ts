// The one account controller of this window, created on first use.

import { hostIpc } from '../../desktop/bridge/detect';
import { lazyBridge } from '../../workspace/app/lazyBridge';
import { createAccountController, type AccountController } from './controller';
import { desktopSecretStore, pageSecretStore } from './secretStore';

function pageStorage(): Storage | null {
  try {
    return localStorage;
  } catch {
    return null;
  }
}

let instance: AccountController | null = null;

export function accountController(): AccountController {
  const ipc = hostIpc();
  instance ??= createAccountController({
    desktop: ipc !== null,
    secrets: ipc ? desktopSecretStore(ipc, pageStorage()) : pageSecretStore(pageStorage()),
    openExternal: (url) => lazyBridge().openExternal(url),
  });
  return instance;
}
