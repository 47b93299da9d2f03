// The headers' account entry: the status label, with a to-do mark for a warn label.

import { Link } from '../../workspace/app/navigation';
import { accountController } from '../session/instance';
import { statusLabel } from '../session/statusLabel';

export function AccountEntry({ class: className }: { class?: string }) {
  const account = accountController();
  const phase = account.phase.value;
  const label = statusLabel(phase, account.recoveryKey.value !== null);
  if (!label) {
    const assumed = phase.kind === 'checking' && account.assumeSignedIn();
    return (
      <Link href={assumed ? '/my' : '/login'} class={className}>
        {assumed ? '계정' : '로그인'}
      </Link>
    );
  }
  return (
    <Link
      href={phase.kind === 'signed-out' ? '/login' : '/my'}
      class={`${className ?? ''} account-entry account-${label.tone}`}
    >
      {label.tone === 'warn' && <span class="todo-mark" aria-hidden="true" />}
      {label.text}
    </Link>
  );
}
