// What the store says about where the work is kept.

export const SIGNED_OUT_NOTE =
  '창을 닫거나 새로 고치면 이 화면이 비워져요. 로그인하면 크루 · BJ · 정산 기록이 내 계정에 남아 다음 시즌에도 이어서 해요';

export function storeNote(signedIn: boolean, place: string, vaultOpen = false): string {
  if (!signedIn) return SIGNED_OUT_NOTE;
  if (vaultOpen) return `요율 · 계좌 · 엔터를 ${place}와 계정에 암호화해 저장해요. 다음 시즌에도 불러와요`;
  return `요율 · 계좌 · 엔터를 내 계정으로 ${place}에 저장해요. 다음 시즌에도 불러와요`;
}

export function errorText(error: unknown): string {
  if (error instanceof Error) return error.message || String(error);
  return String(error);
}

export function saveFailureText(place: string, error: unknown): string {
  return `${place}에 저장하지 못했어요. 창을 닫으면 바꾼 내용이 사라질 수 있어요. 원래 오류: ${errorText(error)}`;
}

export const DOC_SETTINGS_SAVE_FAILED = '이 기기에 저장하지 못했어요. 이번 창에서만 써요.';
