// Provider sign-in: in the browser the window leaves for the provider; in
// the desktop kind the system browser opens and the relay code is pasted here.

import { useState } from 'preact/hooks';
import type { AccountController } from '../session/controller';
import { composeError } from '../session/errors';
import { PROVIDERS, type ProviderKey } from '../session/identity';

export function ProviderButtons({ account }: { account: AccountController }) {
  const keys: ProviderKey[] = [...account.socials, ...(account.canGoogle ? (['google'] as const) : [])];
  const [opened, setOpened] = useState<ProviderKey | null>(null);
  const [pasted, setPasted] = useState('');
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);
  if (keys.length === 0) return null;

  const start = async (key: ProviderKey) => {
    setError(null);
    try {
      const failure = account.desktop
        ? await account.oauthDesktop(key)
        : key === 'google'
          ? await account.google()
          : await account.social(key);
      if (failure) setError(failure);
      else if (account.desktop) setOpened(key);
    } catch (thrown) {
      setError(composeError('처리하지 못했어요.', thrown));
    }
  };

  return (
    <div class="account-form">
      {keys.map((key) => (
        <button key={key} type="button" class={`btn btn-outline provider-${key}`} onClick={() => void start(key)}>
          {opened === key ? `${PROVIDERS[key].name} 브라우저 다시 열기` : PROVIDERS[key].label}
        </button>
      ))}
      {opened && (
        <form
          class="account-form"
          onSubmit={(event) => {
            event.preventDefault();
            if (!pasted.trim() || busy) return;
            setBusy(true);
            setError(null);
            void account
              .finishDesktopLogin(pasted)
              .then(
                (failure) => setError(failure),
                (thrown: unknown) => setError(composeError('처리하지 못했어요.', thrown)),
              )
              .finally(() => setBusy(false));
          }}
        >
          <p>
            브라우저에서 {PROVIDERS[opened].name}로 로그인하면 코드가 나와요. 「코드 복사」를 누르고 여기에 붙여 넣어
            주세요.
          </p>
          <label class="field">
            <span class="field-label">브라우저에 나온 코드</span>
            <input
              class="input"
              autoComplete="off"
              value={pasted}
              onInput={(event) => setPasted(event.currentTarget.value)}
            />
          </label>
          <button type="submit" class="btn btn-primary" disabled={!pasted.trim() || busy}>
            {busy ? '확인하는 중' : '로그인'}
          </button>
        </form>
      )}
      {error && (
        <p class="field-hint bad" role="alert">
          {error}
        </p>
      )}
    </div>
  );
}
