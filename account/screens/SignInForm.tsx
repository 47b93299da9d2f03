// The sign-in form: the lead text, the provider buttons and the e-mail code.

import { useState } from 'preact/hooks';
import type { AccountController } from '../session/controller';
import { PROVIDERS } from '../session/identity';
import { CodeForm } from './CodeForm';
import { ProviderButtons } from './ProviderButtons';

export function offeredProviderNames(account: AccountController): string[] {
  const names: string[] = account.socials.map((key) => PROVIDERS[key].name);
  if (account.canGoogle) names.push(PROVIDERS.google.name);
  return names;
}

/** The warning before a provider sign-in leaves the page (browser kind, with work on screen). */
export function leavingWarning(names: string[]): string {
  return `${names.join(' · ')} 로그인은 이 사이트를 잠시 떠났다 돌아와서, 지금 올린 파일과 설정이 비워져요. 하던 화면을 이어 가려면 아래 이메일 코드로 로그인해 주세요.`;
}

export function SignInForm({ account, signup = false }: { account: AccountController; signup?: boolean }) {
  const [codeSent, setCodeSent] = useState(false);
  const names = offeredProviderNames(account);
  const providersPart = names.length ? `${names.join(' · ')} 계정이나 ` : '';
  const warn = !codeSent && !account.desktop && names.length > 0 && account.workInProgress.value;
  return (
    <div class="sign-in">
      <p class="secondary-text">
        {signup
          ? `비밀번호를 따로 만들지 않아요. ${providersPart}이메일 코드로 바로 가입해요.`
          : '로그인하면 크루 · 요율 · 계좌 · 정산 기록이 내 계정에 저장돼요. 로그인 없이도 계산은 되지만 창을 닫으면 사라져요.'}
      </p>
      {warn && (
        <p class="field-hint warn" role="note">
          {leavingWarning(names)}
        </p>
      )}
      {!codeSent && <ProviderButtons account={account} />}
      {!codeSent && <p class="sign-in-separator">또는 이메일로 코드 받기</p>}
      <CodeForm account={account} signup={signup} onSent={setCodeSent} />
    </div>
  );
}
