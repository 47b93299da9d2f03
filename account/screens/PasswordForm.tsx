// A new vault password, typed twice.

import { useState } from 'preact/hooks';
import { PASSWORD_MINIMUM } from '../vault/vaultController';

export function PasswordForm({
  button,
  busyText = '잠그는 중',
  busy,
  onSubmit,
  extraReady = true,
}: {
  button: string;
  busyText?: string;
  busy: boolean;
  onSubmit: (password: string) => void;
  extraReady?: boolean;
}) {
  const [first, setFirst] = useState('');
  const [second, setSecond] = useState('');
  const short = first.length > 0 && first.length < PASSWORD_MINIMUM;
  const differs = second.length > 0 && second !== first;
  const ready = first.length >= PASSWORD_MINIMUM && second === first && extraReady;
  return (
    <form
      class="account-form"
      onSubmit={(event) => {
        event.preventDefault();
        if (ready && !busy) onSubmit(first);
      }}
    >
      <label class="field">
        <span class="field-label">보관 비밀번호 ({PASSWORD_MINIMUM}자 이상)</span>
        <input
          class="input"
          type="password"
          autoComplete="new-password"
          value={first}
          onInput={(event) => setFirst(event.currentTarget.value)}
        />
      </label>
      {short && <p class="field-hint warn">{PASSWORD_MINIMUM}자 이상으로 정해 주세요</p>}
      <label class="field">
        <span class="field-label">한 번 더</span>
        <input
          class="input"
          type="password"
          autoComplete="new-password"
          value={second}
          onInput={(event) => setSecond(event.currentTarget.value)}
        />
      </label>
      {differs && <p class="field-hint warn">두 비밀번호가 달라요</p>}
      <button type="submit" class="btn btn-primary" disabled={!ready || busy}>
        {busy ? busyText : button}
      </button>
    </form>
  );
}
