// The settings file "정산설정_{date}.json": every workspace sealed with a
// password (PBKDF2-SHA256, 600,000 rounds, AES-256-GCM) by the browser's
// WebCrypto, in the layout the native and WASM builds read and write too.

import { readBundle, type WorkspaceBundle } from './bundle';

export const SETTINGS_ITERATIONS = 600_000;
export const PASSWORD_MIN_LENGTH = 10;
export const NOT_SETTINGS_FILE = '모아셈 설정 파일이 아니에요';
export const WRONG_PASSWORD = '비밀번호가 맞지 않아요';
export const OFFLINE_SENTENCE = '인터넷에 연결되지 않았어요. 연결을 확인하고 다시 해 주세요.';
export const SAVE_CANCELLED = '저장을 취소했어요';
export const SETTINGS_FILE_TYPE = { name: '모아셈 설정', extensions: ['json'], mime: 'application/json' };

const SALT_BYTES = 16;
const IV_BYTES = 12;
const TAG_BYTES = 16;

/** A refusal whose message is the sentence to show. */
export class SettingsFileError extends Error {}

export function exportLead(workspaces: number): string {
  return `작업공간 ${workspaces}개의 요율 · 계좌 · 엔터를 비밀번호로 잠가 파일 하나로 저장해요.`;
}

export const PASSWORD_LABEL = `파일 비밀번호 (${PASSWORD_MIN_LENGTH}자 이상)`;

function codePoints(text: string): number {
  return [...text].length;
}

export function passwordWarning(password: string, again: string): string | null {
  if (password === '') return null;
  if (codePoints(password) < PASSWORD_MIN_LENGTH) return `${PASSWORD_MIN_LENGTH}자 이상으로 정해 주세요`;
  if (again !== '' && again !== password) return '두 비밀번호가 달라요';
  return null;
}

export function passwordReady(password: string, again: string): boolean {
  return codePoints(password) >= PASSWORD_MIN_LENGTH && password === again;
}

export function settingsFileName(localDate: Date): string {
  const pad = (n: number) => String(n).padStart(2, '0');
  return `정산설정_${localDate.getFullYear()}-${pad(localDate.getMonth() + 1)}-${pad(localDate.getDate())}.json`;
}

export function exportSavedMessage(fileName: string): string {
  return `${fileName} 을(를) 저장했어요. 다른 기기에서 「파일에서 가져오기」로 열어요`;
}

export function readFailure(error: string, networkFailure = false): string {
  return `파일을 읽지 못했어요.${networkFailure ? ` ${OFFLINE_SENTENCE}` : ''} 원래 오류: ${error}`;
}

export function keySettingsMessage(alg: string, iter: string): string {
  return `보관함 형식이 맞지 않아요 (열쇠 설정 ${alg} · ${iter}회)`;
}

export function importConfirmText(currentWorkspaces: number, bundle: WorkspaceBundle): string {
  const names = bundle.list.map((entry) => entry.name).join(', ');
  return `지금 작업공간 ${currentWorkspaces}개를 이 파일의 작업공간 ${bundle.list.length}개(${names})로 바꿔요. 지금 설정은 남지 않아요.`;
}

export function importDoneText(workspaces: number): string {
  return `작업공간 ${workspaces}개를 가져왔어요`;
}

export interface SettingsFilePick {
  ok: boolean;
  label: string;
  workspaces: number;
}

/** What the import button shows for a picked file. */
export function pickSettingsFile(fileName: string, fileText: string): SettingsFilePick {
  let value: { app?: unknown; workspaces?: unknown } | null = null;
  try {
    value = JSON.parse(fileText);
  } catch {
    value = null;
  }
  const count = value && typeof value === 'object' ? value.workspaces : undefined;
  if (!value || value.app !== 'moasem' || typeof count !== 'number' || !Number.isFinite(count)) {
    return { ok: false, label: `${fileName}: ${NOT_SETTINGS_FILE}`, workspaces: 0 };
  }
  return { ok: true, label: `${fileName} · 작업공간 ${count}개`, workspaces: Math.trunc(count) };
}

function toBase64(bytes: Uint8Array): string {
  let binary = '';
  for (let i = 0; i < bytes.length; i += 0x8000) binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return btoa(binary);
}

function fromBase64(text: string): Uint8Array | null {
  try {
    const binary = atob(text);
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
    return bytes;
  } catch {
    return null;
  }
}

function shownValue(value: unknown): string {
  if (value === undefined) return '?';
  if (typeof value === 'string') return value;
  return JSON.stringify(value);
}

interface SealedPieces {
  iterations: number;
  salt: Uint8Array;
  iv: Uint8Array;
  sealed: Uint8Array;
}

/** The pieces needed to open a file; throws SettingsFileError with the import's messages. */
export function parseSettingsFile(fileText: string, offline = false): SealedPieces {
  let value: Record<string, unknown>;
  try {
    value = JSON.parse(fileText);
  } catch {
    throw new SettingsFileError(NOT_SETTINGS_FILE);
  }
  if (typeof value !== 'object' || value === null) throw new SettingsFileError(NOT_SETTINGS_FILE);
  const kdf = value.kdf as Record<string, unknown> | undefined;
  if (value.app !== 'moasem' || value.type !== 'settings' || typeof kdf !== 'object' || kdf === null || typeof value.ciphertext !== 'string') {
    throw new SettingsFileError(NOT_SETTINGS_FILE);
  }
  const iter = kdf.iter;
  const salt = typeof kdf.salt === 'string' ? fromBase64(kdf.salt) : null;
  if (
    kdf.alg !== 'PBKDF2-SHA256' ||
    typeof iter !== 'number' ||
    !Number.isInteger(iter) ||
    iter < 1000 ||
    iter > 10_000_000 ||
    !salt ||
    salt.length !== SALT_BYTES
  ) {
    throw new SettingsFileError(readFailure(keySettingsMessage(shownValue(kdf.alg), shownValue(iter)), offline));
  }
  const combined = fromBase64(value.ciphertext);
  if (!combined || combined.length < IV_BYTES + TAG_BYTES) throw new SettingsFileError(readFailure('잠긴 내용이 잘렸거나 깨졌어요', offline));
  return { iterations: iter, salt, iv: combined.slice(0, IV_BYTES), sealed: combined.slice(IV_BYTES) };
}

async function deriveKey(password: string, salt: Uint8Array, iterations: number): Promise<CryptoKey> {
  const material = await crypto.subtle.importKey('raw', new TextEncoder().encode(password), 'PBKDF2', false, ['deriveKey']);
  return crypto.subtle.deriveKey(
    { name: 'PBKDF2', hash: 'SHA-256', salt: salt as BufferSource, iterations },
    material,
    { name: 'AES-GCM', length: 256 },
    false,
    ['encrypt', 'decrypt'],
  );
}

export interface SealOptions {
  now?: Date;
  /** Only tests lower it. */
  iterations?: number;
}

/** The file text for a bundle. */
export async function sealSettingsFile(bundle: WorkspaceBundle, password: string, options: SealOptions = {}): Promise<string> {
  const iterations = options.iterations ?? SETTINGS_ITERATIONS;
  const salt = crypto.getRandomValues(new Uint8Array(SALT_BYTES));
  const iv = crypto.getRandomValues(new Uint8Array(IV_BYTES));
  const key = await deriveKey(password, salt, iterations);
  const plain = new TextEncoder().encode(JSON.stringify(bundle));
  const sealed = new Uint8Array(await crypto.subtle.encrypt({ name: 'AES-GCM', iv }, key, plain));
  const combined = new Uint8Array(iv.length + sealed.length);
  combined.set(iv);
  combined.set(sealed, iv.length);
  const file = {
    app: 'moasem',
    type: 'settings',
    v: 1,
    madeAt: (options.now ?? new Date()).toISOString(),
    workspaces: bundle.list.length,
    kdf: { alg: 'PBKDF2-SHA256', iter: iterations, salt: toBase64(salt) },
    ciphertext: toBase64(combined),
  };
  return JSON.stringify(file, null, 2);
}

function looksLikeLostConnection(text: string): boolean {
  return /failed to fetch|network|load failed|offline|연결/i.test(text);
}

/**
 * The bundle of a settings file; throws SettingsFileError with the sentence
 * to show (not a settings file, wrong password, or why it could not be read).
 */
export async function openSettingsFile(fileText: string, password: string, offline = false): Promise<WorkspaceBundle> {
  const pieces = parseSettingsFile(fileText, offline);
  let plain: ArrayBuffer;
  try {
    const key = await deriveKey(password, pieces.salt, pieces.iterations);
    plain = await crypto.subtle.decrypt({ name: 'AES-GCM', iv: pieces.iv as BufferSource }, key, pieces.sealed as BufferSource);
  } catch (error) {
    if (error instanceof DOMException && error.name === 'OperationError') throw new SettingsFileError(WRONG_PASSWORD);
    const text = error instanceof Error ? error.message : String(error);
    throw new SettingsFileError(readFailure(text, offline || looksLikeLostConnection(text)));
  }
  try {
    return readBundle(new TextDecoder().decode(plain));
  } catch (error) {
    const text = error instanceof Error ? error.message : String(error);
    throw new SettingsFileError(readFailure(text, offline || looksLikeLostConnection(text)));
  }
}
