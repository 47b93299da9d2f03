// E-mail code sign-in: the address, then the six-digit code sent to it.

import { useState } from 'preact/hooks';
import type { AccountController } from '../session/controller';
import { composeError } from '../session/errors';
import { codeDigits } from '../session/phase';

export function CodeForm({
  account,
  signup,
  onSent,
}: {
  account: AccountController;
  signup: boolean;
  /** Told when a code was sent (true) and when the form goes back to the address (false). */
  onSent?: (sent: boolean) => void;
}) {
  const [email, setEmail] = useState('');
  const [sentTo, setSentToState] = useState<string | null>(null);
  const setSentTo = (to: string | null) => {
    setSentToState(to);
    onSent?.(to !== null);
  };
  const [code, setCode] = useState('');
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);

  const run = async (work: () => Promise<void>) => {
    setBusy(true);
    setError(null);
    try {
      await work();
    } catch (thrown) {
      setError(composeError('처리하지 못했어요.', thrown));
    } finally {
      setBusy(false);
    }
  };

  if (sentTo === null) {
    return (
      <form
        class="account-form"
        onSubmit={(event) => {
          event.preventDefault();
          if (!email.includes('@') || busy) return;
          void run(async () => {
            const trimmed = email.trim();
            const failure = await account.sendCode(trimmed);
            if (failure) setError(failure);
            else setSentTo(trimmed);
          });
        }}
      >
        <label class="field">
          <span class="field-label">이메일</span>
          <input
            class="input"
            type="email"
            autoComplete="email"
            value={email}
            onInput={(event) => setEmail(event.currentTarget.value)}
          />
        </label>
        <button type="submit" class="btn btn-primary" disabled={!email.includes('@') || busy}>
          {busy ? '보내는 중' : '코드 받기'}
        </button>
        {error && (
          <p class="field-hint bad" role="alert">
            {error}
          </p>
        )}
      </form>
    );
  }
  return (
    <form
      class="account-form"
      onSubmit={(event) => {
        event.preventDefault();
        if (code.length < 6 || busy) return;
        void run(async () => {
          const failure = await account.verifyCode(sentTo, code);
          if (failure) setError(failure);
        });
      }}
    >
      <label class="field">
        <span class="field-label">{sentTo}로 보낸 6자리 코드</span>
        <input
          class="input"
          inputMode="numeric"
          autoComplete="one-time-code"
          maxLength={10}
          value={code}
          onInput={(event) => {
            const digits = codeDigits(event.currentTarget.value);
            event.currentTarget.value = digits;
            setCode(digits);
          }}
        />
      </label>
      <button type="submit" class="btn btn-primary" disabled={code.length < 6 || busy}>
        {busy ? '확인하는 중' : signup ? '가입하기' : '로그인'}
      </button>
      <button
        type="button"
        class="btn btn-ghost btn-small"
        onClick={() => {
          setSentTo(null);
          setCode('');
          setError(null);
        }}
      >
        다른 이메일로
      </button>
      {error && (
        <p class="field-hint bad" role="alert">
          {error}
        </p>
      )}
    </form>
  );
}
