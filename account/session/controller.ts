// The window's account controller: the account-server client (loaded on
// first use), the session and the phase. Every operation answers null on
// success or the sentence to show.

import { signal, type Signal } from '@preact/signals';
import type { SupabaseClient, Session } from '@supabase/supabase-js';
import type { AccountLayer } from '../../workspace/store/accountLayer';
import { accountConfig, sessionStorageName, type AccountConfig } from './config';
import { composeError, isNetworkFailure, messageOf, NO_SERVER, SESSION_LOST, USER_CHANGED } from './errors';
import { rememberLoginReturn } from '../../workspace/app/loginReturn';
import {
  displayIdentity,
  enabledSocials,
  PROVIDERS,
  type AuthUser,
  type ProviderKey,
  type SocialKey,
} from './identity';
import { relayCode, RELAY_SHAPE_ERROR } from './relayCode';
import type { AccountPhase } from './phase';
import { pageSecretStore, type SecretStore } from './secretStore';

const DATA_TIMEOUT_MS = 15_000;
export const VAULT_KEY_PREFIX = 'moasem:vault-key:';
export const VAULT_DIRTY_PREFIX = 'moasem:vault-dirty:';

export interface AccountController extends AccountLayer {
  phase: Signal<AccountPhase>;
  uid: Signal<string | null>;
  recoveryKey: Signal<string | null>;
  socials: SocialKey[];
  canGoogle: boolean;
  desktop: boolean;
  /** Where the session and the device copy of the vault key are kept. */
  secrets: SecretStore;
  /** Set by the shell: a donation file is open or settlement inputs were entered. */
  workInProgress: Signal<boolean>;
  /** True while checking when a stored session exists, so headers do not flash a sign-in button. */
  assumeSignedIn(): boolean;
  sendCode(email: string): Promise<string | null>;
  verifyCode(email: string, code: string): Promise<string | null>;
  signOut(clearDevice?: boolean): Promise<string | null>;
  /** Browser kind: leaves for the provider's sign-in in this window. */
  social(key: SocialKey): Promise<string | null>;
  google(): Promise<string | null>;
  /** Desktop kind: opens the provider's sign-in in the system browser. */
  oauthDesktop(key: ProviderKey): Promise<string | null>;
  finishDesktopLogin(pasted: string): Promise<string | null>;
  retryLoad(): Promise<void>;
  memberToken(): Promise<string | null>;
  /** The client once loaded (for the vault and later account screens). */
  client(): Promise<SupabaseClient | null>;
  /** Runs `step` for the current user; answers USER_CHANGED when the user changes meanwhile. */
  guard(uid: string): () => string | null;
  /** Hooks the vault layer: called with the signed-in user after load, and on sign-out. */
  onSignedIn: Signal<((user: { id: string; email: string }) => Promise<AccountPhase>) | null>;
  onSignedOut: Signal<(() => void) | null>;
}

function pageStorage(): Storage | null {
  try {
    return localStorage;
  } catch {
    return null;
  }
}

function timedFetch(input: RequestInfo | URL, init?: RequestInit): Promise<Response> {
  const url = typeof input === 'string' ? input : input instanceof URL ? input.href : input.url;
  if (!url.includes('/rest/v1/') || init?.signal) return fetch(input, init);
  return fetch(input, { ...init, signal: AbortSignal.timeout(DATA_TIMEOUT_MS) });
}

export function removeVaultMarks(storage: Storage | null) {
  if (!storage) return;
  const names: string[] = [];
  for (let i = 0; i < storage.length; i++) {
    const name = storage.key(i);
    if (name && (name.startsWith(VAULT_KEY_PREFIX) || name.startsWith(VAULT_DIRTY_PREFIX))) names.push(name);
  }
  for (const name of names) storage.removeItem(name);
}

function windowStorage(): Storage | null {
  try {
    return sessionStorage;
  } catch {
    return null;
  }
}

export function createAccountController({
  desktop = false,
  config = accountConfig(),
  openExternal = async (url: string) => void window.open(url, '_blank', 'noopener'),
  socialList = (import.meta.env.MOASEM_OAUTH_PROVIDERS as string | undefined) ?? 'kakao',
  secrets = pageSecretStore(pageStorage()),
}: {
  desktop?: boolean;
  config?: AccountConfig | null;
  openExternal?: (url: string) => Promise<void>;
  socialList?: string;
  secrets?: SecretStore;
} = {}): AccountController {
  const storage = pageStorage();
  const storageName = config ? sessionStorageName(config.url) : '';
  const phase = signal<AccountPhase>(config ? { kind: 'checking' } : { kind: 'off' });
  const uid = signal<string | null>(null);
  const recoveryKey = signal<string | null>(null);
  const listeners = new Set<(id: string | null) => void>();
  const clearListeners = new Set<(id: string) => void>();
  const onSignedIn: AccountController['onSignedIn'] = signal(null);
  const onSignedOut: AccountController['onSignedOut'] = signal(null);
  let settledOnce = false;
  let clientPromise: Promise<SupabaseClient> | null = null;
  let user: { id: string; email: string } | null = null;

  const readStoredId = () => {
    if (!config) return null;
    return secrets.storedSessionUser(storageName);
  };

  const announce = (id: string | null) => {
    for (const listener of listeners) listener(id);
  };

  const loadFor = async (who: { id: string; email: string }) => {
    phase.value = { kind: 'loading', email: who.email };
    const hook = onSignedIn.peek();
    if (!hook) {
      phase.value = { kind: 'new', email: who.email };
      return;
    }
    try {
      const next = await hook(who);
      if (user?.id === who.id) phase.value = next;
    } catch (error) {
      if (user?.id === who.id)
        phase.value = {
          kind: 'load-failed',
          email: who.email,
          error: composeError('보관함을 불러오지 못했어요.', error),
        };
    }
  };

  const handleSession = (session: Session | null) => {
    const next = session?.user as AuthUser | undefined;
    if (!next) {
      const wasSignedIn = user !== null || !settledOnce;
      user = null;
      uid.value = null;
      recoveryKey.value = null;
      onSignedOut.peek()?.();
      phase.value = { kind: 'signed-out' };
      if (wasSignedIn || !settledOnce) announce(null);
      settledOnce = true;
      return;
    }
    if (user?.id === next.id) return;
    user = { id: next.id, email: displayIdentity(next) };
    uid.value = next.id;
    settledOnce = true;
    announce(next.id);
    void loadFor(user);
  };

  const load = (): Promise<SupabaseClient> => {
    if (!config) return Promise.reject(new Error(NO_SERVER));
    clientPromise ??= import('@supabase/supabase-js').then(({ createClient }) => {
      const client = createClient((config as AccountConfig).url, (config as AccountConfig).publicKey, {
        auth: {
          storageKey: storageName,
          storage: {
            getItem: (name) => secrets.get(name),
            setItem: (name, value) => secrets.set(name, value),
            removeItem: (name) => secrets.remove(name),
          },
          persistSession: true,
          autoRefreshToken: true,
          detectSessionInUrl: !desktop,
          flowType: desktop ? 'pkce' : 'implicit',
        },
        global: { fetch: timedFetch },
      });
      client.auth.onAuthStateChange((_event, session) => {
        // Work inside the library's lock must not call it back synchronously.
        setTimeout(() => handleSession(session), 0);
      });
      return client;
    });
    return clientPromise;
  };

  if (config) {
    void load().catch((error) => {
      phase.value = { kind: 'load-failed', email: '', error: composeError('보관함을 불러오지 못했어요.', error) };
    });
  }

  const browserOAuth = async (key: ProviderKey): Promise<string | null> => {
    if (!config) return NO_SERVER;
    const name = PROVIDERS[key].name;
    rememberLoginReturn(windowStorage(), `${location.pathname}${location.hash}`);
    try {
      const client = await load();
      const { error } = await client.auth.signInWithOAuth({
        provider: PROVIDERS[key].id as 'google',
        options: { redirectTo: location.origin },
      });
      return error ? composeError(`${name} 로그인을 시작하지 못했어요.`, error) : null;
    } catch (error) {
      return composeError(`${name} 로그인을 시작하지 못했어요.`, error);
    }
  };

  const guard = (startedFor: string) => () => (user?.id === startedFor ? null : USER_CHANGED);

  return {
    phase,
    uid,
    recoveryKey,
    socials: config ? enabledSocials(socialList) : [],
    canGoogle: config !== null,
    desktop,
    secrets,
    workInProgress: signal(false),
    onSignedIn,
    onSignedOut,
    guard,
    initialAccountId: readStoredId,
    onAccountChange(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
    onDeviceCleared(listener) {
      clearListeners.add(listener);
      return () => clearListeners.delete(listener);
    },
    assumeSignedIn: () => phase.peek().kind === 'checking' && readStoredId() !== null,
    async client() {
      if (!config) return null;
      return load();
    },
    async sendCode(email) {
      if (!config) return NO_SERVER;
      try {
        const client = await load();
        const { error } = await client.auth.signInWithOtp({
          email: email.trim(),
          options: { shouldCreateUser: true, data: {} },
        });
        return error ? composeError('코드를 보내지 못했어요.', error) : null;
      } catch (error) {
        return composeError('코드를 보내지 못했어요.', error);
      }
    },
    async verifyCode(email, code) {
      if (!config) return NO_SERVER;
      const fail = (error: unknown) =>
        composeError(
          isNetworkFailure(messageOf(error)) ? '코드를 확인하지 못했어요.' : '코드가 맞지 않거나 시간이 지났어요.',
          error,
        );
      try {
        const client = await load();
        const { error } = await client.auth.verifyOtp({ email: email.trim(), token: code, type: 'email' });
        return error ? fail(error) : null;
      } catch (error) {
        return fail(error);
      }
    },
    async signOut(clearDevice = false) {
      if (!config) return NO_SERVER;
      onSignedOut.peek()?.();
      removeVaultMarks(storage);
      await secrets.removePrefix(VAULT_KEY_PREFIX).catch(() => {});
      if (clearDevice && user) {
        // The window goes back to an empty workspace first, so nothing is
        // written under this account any more; then its keys are erased.
        const cleared = user.id;
        for (const listener of listeners) listener(null);
        for (const listener of clearListeners) listener(cleared);
      }
      try {
        const client = await load();
        const { error } = await client.auth.signOut({ scope: 'global' });
        if (error) {
          // The server may already have ended the session; the device forgets it either way.
          await client.auth.signOut({ scope: 'local' }).catch(() => {});
          if (isNetworkFailure(error.message))
            return composeError('로그아웃하지 못했어요. 잠시 뒤 다시 눌러 주세요.', error);
        }
        return null;
      } catch (error) {
        return composeError('로그아웃하지 못했어요. 잠시 뒤 다시 눌러 주세요.', error);
      }
    },
    async social(key) {
      return browserOAuth(key);
    },
    async google() {
      return browserOAuth('google');
    },
    async oauthDesktop(key) {
      if (!config) return NO_SERVER;
      const name = PROVIDERS[key].name;
      let url: string | undefined;
      try {
        const client = await load();
        const { data, error } = await client.auth.signInWithOAuth({
          provider: PROVIDERS[key].id as 'google',
          options: { redirectTo: `${config.appUrl}/desktop-login.html`, skipBrowserRedirect: true },
        });
        if (error) return composeError(`${name} 로그인을 시작하지 못했어요.`, error);
        url = data.url ?? undefined;
      } catch (error) {
        return composeError(`${name} 로그인을 시작하지 못했어요.`, error);
      }
      if (!url) return composeError(`${name} 로그인을 시작하지 못했어요.`, new Error('로그인 주소를 받지 못했어요'));
      try {
        await openExternal(url);
        return null;
      } catch (error) {
        return composeError('브라우저를 열지 못했어요.', error);
      }
    },
    async finishDesktopLogin(pasted) {
      if (!config) return NO_SERVER;
      const code = relayCode(pasted);
      if (!code) return RELAY_SHAPE_ERROR;
      try {
        const client = await load();
        const { error } = await client.auth.exchangeCodeForSession(code);
        if (!error) return null;
        return isNetworkFailure(error.message)
          ? composeError('로그인하지 못했어요.', error)
          : composeError('코드가 맞지 않거나 시간이 지났어요. 로그인 버튼을 다시 눌러 주세요.', error);
      } catch (error) {
        return composeError('로그인하지 못했어요.', error);
      }
    },
    async retryLoad() {
      if (user) await loadFor(user);
    },
    async memberToken() {
      if (!config) return null;
      try {
        const client = await load();
        const { data } = await client.auth.getSession();
        return data.session?.access_token ?? null;
      } catch {
        return null;
      }
    },
  };
}

export { SESSION_LOST };
