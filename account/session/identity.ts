// The name an account is shown by: its e-mail, or the provider it came from.

export interface AuthUser {
  id: string;
  email?: string | null;
  app_metadata?: { provider?: string } | null;
}

export const PROVIDERS = {
  kakao: { id: 'custom:kakao', name: '카카오', label: '카카오 로그인' },
  naver: { id: 'custom:naver', name: '네이버', label: '네이버 로그인' },
  google: { id: 'google', name: '구글', label: '구글 계정으로 계속하기' },
} as const;

export type ProviderKey = keyof typeof PROVIDERS;
export type SocialKey = 'kakao' | 'naver';

export function displayIdentity(user: AuthUser): string {
  if (user.email) return user.email;
  const provider = user.app_metadata?.provider;
  if (provider === PROVIDERS.kakao.id) return `${PROVIDERS.kakao.name} 계정`;
  if (provider === PROVIDERS.naver.id) return `${PROVIDERS.naver.name} 계정`;
  return '이메일 없는 계정';
}

/** The enabled custom providers from the build's comma-separated list, in their fixed order. */
export function enabledSocials(list: string): SocialKey[] {
  const wanted = new Set(list.split(',').map((entry) => entry.trim().toLowerCase()));
  return (['kakao', 'naver'] as const).filter((key) => wanted.has(key));
}

/** The user id of a stored session (the client library's JSON), read without the network. */
export function storedUserId(text: string | null): string | null {
  if (!text) return null;
  try {
    const parsed = JSON.parse(text) as { user?: { id?: unknown } } | null;
    const id = parsed?.user?.id;
    return typeof id === 'string' && id !== '' ? id : null;
  } catch {
    return null;
  }
}
