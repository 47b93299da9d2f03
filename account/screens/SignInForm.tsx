// The sign-in form: the lead text, the provider buttons and the e-mail code.

import type { AccountController } from '../session/controller';
import { PROVIDERS } from '../session/identity';
import { CodeForm } from './CodeForm';
import { ProviderButtons } from './ProviderButtons';

export function offeredProviderNames(account: AccountController): string[] {
  const names: string[] = account.socials.map((key) => PROVIDERS[key].name);
  if (account.canGoogle) names.push(PROVIDERS.google.name);
  return names;
}

export function SignInForm({ account, signup = false }: { account: AccountController; signup?: boolean }) {
  const names = offeredProviderNames(account);
  const providersPart = names.length ? `${names.join(' · ')} 계정이나 ` : '';
  return (
    <div class="sign-in">
      <p class="secondary-text">
        {signup
          ? `비밀번호를 따로 만들지 않아요. ${providersPart}이메일 코드로 바로 가입해요.`
          : '로그인하면 크루 · 요율 · 계좌 · 정산 기록이 내 계정에 저장돼요. 로그인 없이도 계산은 되지만 창을 닫으면 사라져요.'}
      </p>
      <ProviderButtons account={account} />
      <p class="sign-in-separator">또는 이메일로 코드 받기</p>
      <CodeForm account={account} signup={signup} />
    </div>
  );
}
