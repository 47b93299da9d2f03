// Where the persisted session and the device copy of the vault key live. In
// the desktop kind: the system's protected store through the host (the Secret
// Service on Linux, the Keychain on macOS); without one, the page's storage,
// with a notice saying so. In the browser kind: the page's storage.

import { signal, type ReadonlySignal } from '@preact/signals';
import type { HostIpc } from '../../desktop/bridge/detect';
import { storedUserId } from './identity';

export type SecretPlace = 'protected' | 'page';

export interface SecretStore {
  /** Settles once the place is known (and earlier copies moved there). */
  ready(): Promise<SecretPlace>;
  get(name: string): Promise<string | null>;
  set(name: string, value: string): Promise<void>;
  remove(name: string): Promise<void>;
  removePrefix(prefix: string): Promise<void>;
  /**
   * The id of the user of the session stored under `sessionName`, read
   * without waiting (the storage scope is chosen from it at start).
   */
  storedSessionUser(sessionName: string): string | null;
  /** Set when the desktop host has no protected store and the page's storage is used instead. */
  notice: ReadonlySignal<string | null>;
}

/** Names kept in the protected store: the sessions (with their sign-in verifiers) and the vault keys. */
export const SECRET_PREFIXES = ['moasem:auth:', 'moasem:vault-key:'];
const STATUS_TIMEOUT_MS = 10_000;

export const NO_PROTECTED_STORE_NOTICE =
  '이 PC에서 비밀 보관소(키링)를 찾지 못해서 로그인 정보와 보관함 열쇠를 앱 저장 공간에 암호화 없이 두어요. 여러 사람이 쓰는 컴퓨터라면 다 쓴 뒤 「이 기기 설정도 지우고 로그아웃」을 눌러 주세요.';

/** The user id beside a session kept in the protected store: the id alone, never a token. */
export const sessionUserName = (sessionName: string) => `${sessionName}:user`;

interface KeyValue {
  getItem(key: string): string | null;
  setItem(key: string, value: string): void;
  removeItem(key: string): void;
  readonly length: number;
  key(index: number): string | null;
}

function namesWith(storage: KeyValue, prefix: string): string[] {
  const names: string[] = [];
  for (let i = 0; i < storage.length; i++) {
    const name = storage.key(i);
    if (name?.startsWith(prefix)) names.push(name);
  }
  return names;
}

const isSecretName = (name: string) => SECRET_PREFIXES.some((prefix) => name.startsWith(prefix));

/** The page's own storage (browser kind, and the desktop kind without a protected store). */
export function pageSecretStore(storage: KeyValue | null): SecretStore {
  const notice = signal<string | null>(null);
  return {
    ready: async () => 'page',
    get: async (name) => storage?.getItem(name) ?? null,
    set: async (name, value) => storage?.setItem(name, value),
    remove: async (name) => storage?.removeItem(name),
    async removePrefix(prefix) {
      if (storage) for (const name of namesWith(storage, prefix)) storage.removeItem(name);
    },
    storedSessionUser(sessionName) {
      try {
        return storedUserId(storage?.getItem(sessionName) ?? null);
      } catch {
        return null;
      }
    },
    notice,
  };
}

function withTimeout<T>(work: Promise<T>, ms: number): Promise<T> {
  return new Promise<T>((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error('timed out')), ms);
    work.then(
      (value) => {
        clearTimeout(timer);
        resolve(value);
      },
      (error: unknown) => {
        clearTimeout(timer);
        reject(error instanceof Error ? error : new Error(String(error)));
      },
    );
  });
}

/**
 * The desktop kind: asks the host whether its protected store answers; if so,
 * moves the session and vault keys an earlier version left in the page's
 * storage into it, and keeps only the signed-in user's id beside each session
 * in the page's storage. Otherwise everything stays in the page's storage and
 * `notice` says so.
 */
export function desktopSecretStore(ipc: HostIpc, storage: KeyValue | null): SecretStore {
  const page = pageSecretStore(storage);
  const notice = signal<string | null>(null);
  const invoke = (command: string, args: Record<string, unknown>) => ipc.invoke(command, args);

  const placed: Promise<SecretPlace> = (async () => {
    let available: boolean;
    try {
      const status = (await withTimeout(invoke('secret_status', {}), STATUS_TIMEOUT_MS)) as { available?: unknown };
      available = status?.available === true;
    } catch {
      available = false;
    }
    if (!available) {
      notice.value = NO_PROTECTED_STORE_NOTICE;
      return 'page';
    }
    if (storage) {
      for (const prefix of SECRET_PREFIXES) {
        for (const name of namesWith(storage, prefix)) {
          if (name.endsWith(':user')) continue;
          const value = storage.getItem(name);
          if (value === null) continue;
          try {
            await invoke('secret_set', { name, value });
          } catch {
            continue; // left where it was; read from there next time
          }
          if (name.startsWith('moasem:auth:')) {
            const user = storedUserId(value);
            if (user) storage.setItem(sessionUserName(name), user);
          }
          storage.removeItem(name);
        }
      }
    }
    return 'protected';
  })();

  const isProtected = async (name: string) => isSecretName(name) && (await placed) === 'protected';

  // A refusal of the protected store (a keyring left locked) keeps that
  // secret in the page's storage instead, with the notice, so signing in
  // still works; reads look in both places.
  const fallBack = async (name: string, value: string) => {
    notice.value = NO_PROTECTED_STORE_NOTICE;
    storage?.removeItem(sessionUserName(name));
    await page.set(name, value);
  };

  return {
    ready: () => placed,
    async get(name) {
      if (!(await isProtected(name))) return page.get(name);
      try {
        const value = await invoke('secret_get', { name });
        if (typeof value === 'string') return value;
      } catch {
        // read from the page's storage below
      }
      return page.get(name);
    },
    async set(name, value) {
      if (!(await isProtected(name))) return page.set(name, value);
      try {
        await invoke('secret_set', { name, value });
      } catch {
        return fallBack(name, value);
      }
      await page.remove(name);
      if (name.startsWith('moasem:auth:')) {
        const user = storedUserId(value);
        if (user) storage?.setItem(sessionUserName(name), user);
        else storage?.removeItem(sessionUserName(name));
      }
    },
    async remove(name) {
      await page.remove(name);
      if (!(await isProtected(name))) return;
      storage?.removeItem(sessionUserName(name));
      await invoke('secret_delete', { name });
    },
    async removePrefix(prefix) {
      await page.removePrefix(prefix);
      if ((await placed) === 'protected') await invoke('secret_delete_prefix', { prefix });
    },
    storedSessionUser(sessionName) {
      const user = storage?.getItem(sessionUserName(sessionName)) ?? null;
      return user || page.storedSessionUser(sessionName);
    },
    notice,
  };
}
