import { describe, expect, test } from 'vitest';
import { sessionStorageName } from './config';
import { composeError, isNetworkFailure } from './errors';
import { displayIdentity, enabledSocials, storedUserId } from './identity';
import { codeDigits } from './phase';
import { sheetTitle, statusLabel } from './statusLabel';

describe('account wording', () => {
  test.each([
    ['Failed to fetch', true],
    ['TypeError: NetworkError when attempting to fetch resource.', true],
    ['The operation was aborted.', true],
    ['request timedout', true],
    ['Token has expired or is invalid', false],
  ])('network failure %s', (message, expected) => {
    expect(isNetworkFailure(message, false)).toBe(expected);
  });

  test('composed errors add the offline hint only for network failures', () => {
    expect(composeError('코드를 보내지 못했어요.', new Error('bad'), false)).toBe(
      '코드를 보내지 못했어요. 원래 오류: bad',
    );
    expect(composeError('코드를 보내지 못했어요.', new Error('Failed to fetch'), false)).toBe(
      '코드를 보내지 못했어요. 인터넷에 연결되지 않았어요. 연결을 확인하고 다시 해 주세요. 원래 오류: Failed to fetch',
    );
    expect(composeError('x.', { message: 'y' }, true)).toContain('인터넷에 연결되지 않았어요.');
  });
});

describe('identity', () => {
  test.each([
    [{ id: 'u', email: 'a@b.kr' }, 'a@b.kr'],
    [{ id: 'u', email: '', app_metadata: { provider: 'custom:kakao' } }, '카카오 계정'],
    [{ id: 'u', app_metadata: { provider: 'custom:naver' } }, '네이버 계정'],
    [{ id: 'u', app_metadata: { provider: 'google' } }, '이메일 없는 계정'],
  ])('%j is shown as %s', (user, shown) => {
    expect(displayIdentity(user)).toBe(shown);
  });

  test('enabled providers keep their fixed order and ignore unknown names', () => {
    expect(enabledSocials(' Naver , kakao,line')).toEqual(['kakao', 'naver']);
    expect(enabledSocials('')).toEqual([]);
  });

  test('the stored session yields its user id without the network', () => {
    expect(storedUserId(JSON.stringify({ access_token: 't', user: { id: 'abc' } }))).toBe('abc');
    expect(storedUserId('{broken')).toBeNull();
    expect(storedUserId(null)).toBeNull();
    expect(sessionStorageName('http://127.0.0.1:54321/')).toBe('moasem:auth:127.0.0.1:54321');
  });

  test('code field keeps digits, at most ten', () => {
    expect(codeDigits('12a3 4-5678901')).toBe('1234567890');
  });
});

describe('status label', () => {
  test.each([
    [{ kind: 'off' }, false, null],
    [{ kind: 'checking' }, false, null],
    [{ kind: 'signed-out' }, false, '로그인'],
    [{ kind: 'signed-out' }, true, '복구 키 보관'],
    [{ kind: 'loading', email: 'a' }, false, '불러오는 중'],
    [{ kind: 'load-failed', email: 'a', error: 'x' }, false, '불러오지 못함'],
    [{ kind: 'new', email: 'a' }, false, '보관함 만들기'],
    [{ kind: 'locked', email: 'a' }, false, '보관함 열기'],
    [{ kind: 'ready', email: 'a', status: 'saving' }, false, '저장 중'],
    [{ kind: 'ready', email: 'a', status: 'error' }, false, '저장 못 함'],
    [{ kind: 'ready', email: 'a', status: 'conflict' }, false, '다른 기기와 다름'],
    [{ kind: 'ready', email: 'a', status: 'saved' }, false, '계정에 저장됨'],
  ] as const)('%j', (phase, waiting, text) => {
    expect(statusLabel(phase, waiting)?.text ?? null).toBe(text);
  });

  test('sheet titles', () => {
    expect(sheetTitle({ kind: 'signed-out' }, false, '회원가입')).toBe('회원가입');
    expect(sheetTitle({ kind: 'new', email: 'a' }, false)).toBe('보관 비밀번호 정하기');
    expect(sheetTitle({ kind: 'ready', email: 'a', status: 'saved' }, true)).toBe('복구 키');
    expect(sheetTitle({ kind: 'ready', email: 'a', status: 'saved' }, false)).toBe('계정');
  });
});
