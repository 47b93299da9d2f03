// The window's vault, attached to the account controller once the store exists.

import type { AccountController } from '../session/controller';
import { createVaultController, type VaultController, type VaultStore } from './vaultController';

let instance: VaultController | null = null;

export function attachVault(account: AccountController, store: VaultStore): VaultController {
  instance ??= createVaultController(account, store);
  return instance;
}

export function windowVault(): VaultController | null {
  return instance;
}
