// The one account controller of this window, created on first use.

import { bridgeKind } from '../../desktop/bridge/detect';
import { lazyBridge } from '../../workspace/app/lazyBridge';
import { createAccountController, type AccountController } from './controller';

let instance: AccountController | null = null;

export function accountController(): AccountController {
  instance ??= createAccountController({
    desktop: bridgeKind() !== 'browser',
    openExternal: (url) => lazyBridge().openExternal(url),
  });
  return instance;
}
