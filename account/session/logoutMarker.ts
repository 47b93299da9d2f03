// "?logout" in the start address: sign out once the phase is known.

import { effect } from '@preact/signals';
import type { AccountController } from './controller';

export function signOutOnLogoutMarker(account: AccountController) {
  const stop = effect(() => {
    const kind = account.phase.value.kind;
    if (kind === 'checking') return;
    queueMicrotask(() => stop());
    if (kind === 'off' || kind === 'signed-out') return;
    void account.signOut();
  });
}
