// Engine failures as the sentences the screen shows.

import { engineFailure } from '../engine_client';

/** What a failed file import shows under "파일을 읽지 못했어요". */
export function importFailureText(error: unknown): string {
  const { code, message } = engineFailure(error);
  if (code === 'internal') return `파일을 열지 못했어요. 원래 오류: ${message}`;
  return message;
}

/** What the bridge's file chooser failing shows. */
export function openFailureText(error: unknown): string {
  return `파일을 열지 못했어요. 원래 오류: ${engineFailure(error).message}`;
}

/** What a failed settings change shows on the message line. */
export function changeFailureText(error: unknown): string {
  const { code, message } = engineFailure(error);
  if (code === 'internal') return `바꾸지 못했어요. 원래 오류: ${message}`;
  return message;
}

export function errorText(error: unknown): string {
  if (error instanceof Error) return error.message;
  return String(error);
}
