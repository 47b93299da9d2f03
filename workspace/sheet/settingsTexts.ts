// What the settings-file screens say. The file itself (its layout, the
// bundle inside and their errors) is the engine's; these are the screen's
// own lines around it.

import { OFFLINE_TEXT } from '../../account/session/errors';
import { SAVE_CANCELLED } from '../../desktop/bridge/platform';

export { SAVE_CANCELLED };
export const PASSWORD_MIN_LENGTH = 10;
export const PASSWORD_LABEL = `파일 비밀번호 (${PASSWORD_MIN_LENGTH}자 이상)`;
export const OFFLINE_SENTENCE = OFFLINE_TEXT;
export const NOT_SETTINGS_FILE = '모아셈 설정 파일이 아니에요';
export const SETTINGS_FILE_TYPE = { name: '모아셈 설정', extensions: ['json'], mime: 'application/json' };

export function exportLead(workspaces: number): string {
  return `작업공간 ${workspaces}개의 요율 · 계좌 · 엔터를 비밀번호로 잠가 파일 하나로 저장해요.`;
}

const codePoints = (text: string) => [...text].length;

/** While typing: too short, or the two differ; null when nothing is wrong yet. */
export function passwordWarning(password: string, again: string): string | null {
  if (password === '') return null;
  if (codePoints(password) < PASSWORD_MIN_LENGTH) return `${PASSWORD_MIN_LENGTH}자 이상으로 정해 주세요`;
  if (again !== '' && again !== password) return '두 비밀번호가 달라요';
  return null;
}

export function passwordReady(password: string, again: string): boolean {
  return codePoints(password) >= PASSWORD_MIN_LENGTH && password === again;
}

export function exportSavedMessage(fileName: string): string {
  return `${fileName} 을(를) 저장했어요. 다른 기기에서 「파일에서 가져오기」로 열어요`;
}

export function importConfirmText(currentWorkspaces: number, names: readonly string[]): string {
  return `지금 작업공간 ${currentWorkspaces}개를 이 파일의 작업공간 ${names.length}개(${names.join(', ')})로 바꿔요. 지금 설정은 남지 않아요.`;
}

export function importDoneText(workspaces: number): string {
  return `작업공간 ${workspaces}개를 가져왔어요`;
}

export interface SettingsFilePick {
  ok: boolean;
  label: string;
}

/** What the import button shows for a picked file, from the file's own header fields. */
export function pickLabel(fileName: string, fileText: string): SettingsFilePick {
  let header: { app?: unknown; workspaces?: unknown } | null;
  try {
    header = JSON.parse(fileText);
  } catch {
    header = null;
  }
  const count = header && typeof header === 'object' ? header.workspaces : undefined;
  if (!header || header.app !== 'moasem' || typeof count !== 'number' || !Number.isFinite(count)) {
    return { ok: false, label: `${fileName}: ${NOT_SETTINGS_FILE}` };
  }
  return { ok: true, label: `${fileName} · 작업공간 ${count}개` };
}

const LOST_CONNECTION = /failed to fetch|networkerror|network error|load failed|offline/i;

/**
 * A failure of opening the file as shown: the engine's sentence, with the
 * offline sentence put before " 원래 오류" when the browser is offline or
 * the error looks like a lost connection.
 */
export function openFailureText(message: string, offline: boolean): string {
  const marker = ' 원래 오류: ';
  const at = message.indexOf(marker);
  if (!message.startsWith('파일을 읽지 못했어요.') || at < 0) return message;
  if (!offline && !LOST_CONNECTION.test(message)) return message;
  if (message.includes(OFFLINE_SENTENCE)) return message;
  return `${message.slice(0, at)} ${OFFLINE_SENTENCE}${message.slice(at)}`;
}
