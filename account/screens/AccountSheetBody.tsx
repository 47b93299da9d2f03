// What the account sheet and the sign-in pages show for each phase.

import type { AccountController } from '../session/controller';
import { windowVault } from '../vault/instance';
import { SignInForm } from './SignInForm';
import { LockedVault, NewVault, ReadyVault, RecoveryKeyAck } from './VaultForms';

export function AccountSheetBody({ account, signup = false }: { account: AccountController; signup?: boolean }) {
  const notice = account.secrets.notice.value;
  const body = <PhaseBody account={account} signup={signup} />;
  if (!notice || account.phase.value.kind === 'off') return body;
  return (
    <>
      <p class="field-hint warn secret-store-notice" role="note">
        {notice}
      </p>
      {body}
    </>
  );
}

function PhaseBody({ account, signup }: { account: AccountController; signup: boolean }) {
  const phase = account.phase.value;
  const vault = windowVault();
  if (account.recoveryKey.value !== null && vault) return <RecoveryKeyAck account={account} vault={vault} />;
  if (vault && phase.kind === 'new') return <NewVault account={account} vault={vault} />;
  if (vault && phase.kind === 'locked') return <LockedVault account={account} vault={vault} />;
  if (vault && phase.kind === 'ready') return <ReadyVault account={account} vault={vault} />;
  switch (phase.kind) {
    case 'off':
    case 'checking':
      return null;
    case 'signed-out':
      return <SignInForm account={account} signup={signup} />;
    case 'loading':
      return <p class="status-line status-busy">계정 보관함을 불러오는 중이에요.</p>;
    case 'load-failed':
      return (
        <div class="account-form">
          <p class="field-hint bad" role="alert">
            {phase.error}
          </p>
          <button type="button" class="btn btn-secondary" onClick={() => void account.retryLoad()}>
            다시 시도
          </button>
        </div>
      );
    default:
      return <SignOutButton account={account} />;
  }
}

export function SignOutButton({ account }: { account: AccountController }) {
  return (
    <button type="button" class="btn btn-outline" onClick={() => void account.signOut()}>
      로그아웃
    </button>
  );
}
