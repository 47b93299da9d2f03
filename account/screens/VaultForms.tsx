// The account sheet's vault screens: the recovery key shown once, creating,
// unlocking (with the password or the recovery key), resetting, and the
// synchronisation status with the conflict choices.

import { useState } from 'preact/hooks';
import type { PlatformBridge } from '../../desktop/bridge/platform';
import { lazyBridge } from '../../workspace/app/lazyBridge';
import type { AccountController } from '../session/controller';
import { isNetworkFailure } from '../session/errors';
import { saveRecoveryKeyFile } from '../vault/recoveryKeyFile';
import type { VaultController } from '../vault/vaultController';
import { PasswordForm } from './PasswordForm';
import { SignOutButton } from './AccountSheetBody';

function useBusy() {
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const run = async (work: () => Promise<string | null>) => {
    setBusy(true);
    setError(null);
    try {
      setError(await work());
    } finally {
      setBusy(false);
    }
  };
  return { busy, error, run };
}

function ErrorLine({ error }: { error: string | null }) {
  return error ? (
    <p class="field-hint bad" role="alert">
      {error}
    </p>
  ) : null;
}

export function RecoveryKeyAck({
  account,
  vault,
  bridge = lazyBridge(),
}: {
  account: AccountController;
  vault: VaultController;
  bridge?: PlatformBridge;
}) {
  const [kept, setKept] = useState(false);
  const [copied, setCopied] = useState<string | null>(null);
  const key = account.recoveryKey.value ?? '';
  return (
    <div class="account-form">
      <p>보관함을 만들었어요. 보관 비밀번호를 잊으면 이 복구 키로만 열 수 있어요. 저희도 열어 드릴 수 없어요.</p>
      <p class="recovery-key" aria-label="복구 키">
        {key}
      </p>
      <button
        type="button"
        class="btn btn-secondary"
        onClick={() => {
          navigator.clipboard.writeText(key).then(
            () => setCopied('복구 키를 복사했어요. 메모 앱 등 안전한 곳에 붙여 넣어 두세요'),
            (error: unknown) =>
              setCopied(`복사하지 못했어요. 「파일로 받기」로 저장하거나 직접 적어 두세요 (${String(error)})`),
          );
        }}
      >
        복사
      </button>
      <button
        type="button"
        class="btn btn-outline"
        onClick={() => void saveRecoveryKeyFile(bridge, key).then(setCopied)}
      >
        파일로 받기
      </button>
      {copied && <p role="status">{copied}</p>}
      <label class="check-line">
        <input type="checkbox" checked={kept} onChange={(event) => setKept(event.currentTarget.checked)} /> 복구 키를
        따로 보관했어요
      </label>
      <button type="button" class="btn btn-primary" disabled={!kept} onClick={() => vault.ackRecoveryKey()}>
        완료
      </button>
    </div>
  );
}

export function NewVault({ account, vault }: { account: AccountController; vault: VaultController }) {
  const { busy, error, run } = useBusy();
  return (
    <div class="account-form">
      <p>
        설정은 이 기기에서 보관 비밀번호로 잠가 올려요. 서버와 운영자는 내용을 볼 수 없어요. 지금 이 기기의 설정이
        계정에 들어가요.
      </p>
      <PasswordForm
        button="보관함 만들기"
        busy={busy}
        onSubmit={(password) => void run(() => vault.create(password))}
      />
      <ErrorLine error={error} />
      <SignOutButton account={account} />
    </div>
  );
}

const CONFIRM_WORD = '지우기';

export function typedConfirmation(text: string): string {
  return text.normalize('NFC').trim().replace(/\s+/g, ' ');
}

function ResetEntry({ vault }: { vault: VaultController }) {
  const [open, setOpen] = useState(false);
  const [word, setWord] = useState('');
  const { busy, error, run } = useBusy();
  if (!open) {
    return (
      <button type="button" class="btn btn-ghost btn-small" onClick={() => setOpen(true)}>
        비밀번호와 복구 키를 둘 다 잃었어요
      </button>
    );
  }
  return (
    <div class="account-form">
      <p class="field-hint bad">
        보관함을 지우면 계정에 잠가 둔 설정(작업공간 전부)이 영구히 지워져요. 저희도 되살릴 수 없어요.
      </p>
      <p class="secondary-text">
        이 기기에 있는 설정은 그대로 남아요. 지운 뒤 새 보관 비밀번호로 보관함을 만들면 지금 이 기기의 설정으로 다시
        시작해요.
      </p>
      <label class="field">
        <span class="field-label">지우려면 「{CONFIRM_WORD}」라고 쳐 주세요</span>
        <input class="input" value={word} onInput={(event) => setWord(event.currentTarget.value)} />
      </label>
      <button
        type="button"
        class="btn btn-danger"
        disabled={busy || typedConfirmation(word) !== CONFIRM_WORD}
        onClick={() => void run(() => vault.resetVault())}
      >
        {busy ? '지우는 중…' : '보관함 지우기'}
      </button>
      <button type="button" class="btn btn-ghost" onClick={() => setOpen(false)}>
        취소
      </button>
      <ErrorLine error={error} />
    </div>
  );
}

export function LockedVault({ account, vault }: { account: AccountController; vault: VaultController }) {
  const [byRecovery, setByRecovery] = useState(false);
  const [password, setPassword] = useState('');
  const [recovery, setRecovery] = useState('');
  const { busy, error, run } = useBusy();
  return (
    <div class="account-form">
      {!byRecovery ? (
        <>
          <p>계정에 보관함이 있어요. 열면 계정의 설정으로 바뀌어요.</p>
          <form
            class="account-form"
            onSubmit={(event) => {
              event.preventDefault();
              if (password && !busy) void run(() => vault.unlock(password));
            }}
          >
            <label class="field">
              <span class="field-label">보관 비밀번호</span>
              <input
                class="input"
                type="password"
                autoComplete="current-password"
                value={password}
                onInput={(event) => setPassword(event.currentTarget.value)}
              />
            </label>
            <button type="submit" class="btn btn-primary" disabled={!password || busy}>
              {busy ? '여는 중' : '열기'}
            </button>
          </form>
          <button type="button" class="btn btn-ghost btn-small" onClick={() => setByRecovery(true)}>
            비밀번호를 잊었어요 (복구 키로 열기)
          </button>
        </>
      ) : (
        <>
          <p>복구 키로 열고 보관 비밀번호를 새로 정해요.</p>
          <label class="field">
            <span class="field-label">복구 키</span>
            <input
              class="input mono"
              autoComplete="off"
              value={recovery}
              onInput={(event) => setRecovery(event.currentTarget.value)}
            />
          </label>
          <PasswordForm
            button="열고 새 비밀번호로"
            busyText="여는 중"
            busy={busy}
            extraReady={recovery.trim() !== ''}
            onSubmit={(next) => void run(() => vault.recover(recovery, next))}
          />
          <button type="button" class="btn btn-ghost btn-small" onClick={() => setByRecovery(false)}>
            보관 비밀번호로 열기
          </button>
        </>
      )}
      <ErrorLine error={error} />
      <ResetEntry vault={vault} />
      <SignOutButton account={account} />
    </div>
  );
}

function localTime(at: string | null): string {
  if (!at) return '';
  const date = new Date(at);
  return Number.isNaN(date.getTime()) ? at : date.toLocaleString('ko-KR');
}

export function ReadyVault({ account, vault }: { account: AccountController; vault: VaultController }) {
  const { busy, error, run } = useBusy();
  const status = vault.status.value;
  const saveError = vault.saveError.value ?? '';
  return (
    <div class="account-form">
      {vault.notice.value && (
        <p role="status">
          {vault.notice.value}{' '}
          <button type="button" class="btn btn-ghost btn-small" onClick={() => vault.ackNotice()}>
            확인
          </button>
        </p>
      )}
      {status === 'saved' && (
        <p class="status-line status-ok">
          고칠 때마다 계정에 잠가 저장해요. 마지막 저장 {localTime(vault.savedAt.value)}
        </p>
      )}
      {status === 'saving' && <p class="status-line status-busy">저장하는 중이에요.</p>}
      {status === 'error' && (
        <>
          <p class="status-line status-bad" role="alert">
            {isNetworkFailure(saveError)
              ? `계정에 저장하지 못했어요. 인터넷에 연결되지 않았어요. 바꾼 내용은 이 기기에 남아 있고, 연결되면 저절로 다시 저장해요. 원래 오류: ${saveError}`
              : `계정에 저장하지 못했어요. 바꾼 내용은 이 기기에 남아 있고, 잠시 뒤 저절로 다시 저장해요. 원래 오류: ${saveError}`}
          </p>
          <button type="button" class="btn btn-secondary" onClick={() => vault.retry()}>
            다시 저장
          </button>
        </>
      )}
      {status === 'conflict' && (
        <>
          <p class="status-line status-bad" role="alert">
            {vault.team.value
              ? '팀의 다른 사람이나 다른 기기에서 먼저 고쳤어요. 어느 쪽으로 맞출까요?'
              : '다른 기기에서 먼저 고쳤어요. 어느 쪽으로 맞출까요?'}
          </p>
          <div class="button-row">
            <button
              type="button"
              class="btn btn-secondary"
              disabled={busy}
              onClick={() => void run(() => vault.takeServer())}
            >
              계정 것 불러오기
            </button>
            <button
              type="button"
              class="btn btn-outline"
              disabled={busy}
              onClick={() => void run(() => vault.keepMine())}
            >
              이 기기 것으로 덮어쓰기
            </button>
          </div>
        </>
      )}
      <ErrorLine error={error} />
      <p class="secondary-text">
        「로그아웃」은 이 기기에 설정을 남겨 두어 다음에 바로 이어 써요. 여러 사람이 쓰는 컴퓨터라면 「이 기기 설정도
        지우고 로그아웃」을 눌러 주세요.
      </p>
      <div class="button-row">
        <SignOutButton account={account} />
        <button type="button" class="btn btn-ghost" onClick={() => void account.signOut(true)}>
          이 기기 설정도 지우고 로그아웃
        </button>
      </div>
    </div>
  );
}
