// The code the relay page shows, pasted as the bare code or the whole address.

const UUID = /^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$/i;
export const RELAY_SHAPE_ERROR = '코드 모양이 아니에요. 브라우저 페이지의 「코드 복사」로 복사해 붙여 넣어 주세요.';

/** The lower-cased code, or null when the text holds no code of the right shape. */
export function relayCode(text: string): string | null {
  const inQuery = /[?&]code=([0-9a-fA-F-]{20,})/.exec(text);
  const candidate = inQuery ? inQuery[1] : text.trim();
  return UUID.test(candidate) ? candidate.toLowerCase() : null;
}
