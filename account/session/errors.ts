// How every account operation words a failure.

const NETWORK_WORDS = [
  'failed to fetch',
  'load failed',
  'networkerror',
  'network request failed',
  'fetch failed',
  'err_internet',
  'aborterror',
  'aborted',
  'timed out',
  'timedout',
  'timeout',
  'time out',
];

export const OFFLINE_TEXT = '인터넷에 연결되지 않았어요. 연결을 확인하고 다시 해 주세요.';
export const NO_SERVER = '계정 서버가 없는 빌드예요';
export const USER_CHANGED = '로그인한 계정이 바뀌었어요';
export const SESSION_LOST = '로그인이 풀렸어요. 다시 로그인해 주세요';

function deviceOffline(): boolean {
  return typeof navigator !== 'undefined' && navigator.onLine === false;
}

export function isNetworkFailure(message: string, offline = deviceOffline()): boolean {
  if (offline) return true;
  const lower = message.toLowerCase();
  return NETWORK_WORDS.some((word) => lower.includes(word));
}

export function messageOf(error: unknown): string {
  if (error instanceof Error) return error.message || error.name;
  if (error && typeof error === 'object' && 'message' in error) return String((error as { message: unknown }).message);
  return String(error);
}

/** The prefix, the offline hint for network failures, then the original message. */
export function composeError(prefix: string, error: unknown, offline = deviceOffline()): string {
  const message = messageOf(error);
  const hint = isNetworkFailure(message, offline) ? ` ${OFFLINE_TEXT}` : '';
  return `${prefix}${hint} 원래 오류: ${message}`;
}
