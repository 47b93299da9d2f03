import { describe, expect, test } from 'vitest';
import { importConfirmText, openFailureText, passwordReady, passwordWarning, pickLabel } from './settingsTexts';

describe('settings-file screen texts', () => {
  test('password warnings while typing', () => {
    expect(passwordWarning('', '')).toBeNull();
    expect(passwordWarning('짧아요', '')).toBe('10자 이상으로 정해 주세요');
    expect(passwordWarning('0123456789', '0123')).toBe('두 비밀번호가 달라요');
    expect(passwordReady('0123456789', '0123456789')).toBe(true);
    expect(passwordReady('0123456789', '')).toBe(false);
    expect(passwordReady('가나다라마바사아자차', '가나다라마바사아자차')).toBe(true);
  });

  test('picking shows the workspace count or refuses', () => {
    expect(pickLabel('a.json', '{"app":"moasem","workspaces":3}')).toEqual({
      ok: true,
      label: 'a.json · 작업공간 3개',
    });
    expect(pickLabel('b.json', '{"app":"moasem"}').label).toBe('b.json: 모아셈 설정 파일이 아니에요');
    expect(pickLabel('c.json', 'zip').ok).toBe(false);
  });

  test('the confirmation names the file’s workspaces', () => {
    expect(importConfirmText(1, ['A팀', 'B팀'])).toBe(
      '지금 작업공간 1개를 이 파일의 작업공간 2개(A팀, B팀)로 바꿔요. 지금 설정은 남지 않아요.',
    );
  });

  test('offline, the offline sentence stands before the original error', () => {
    const failure = '파일을 읽지 못했어요. 원래 오류: 잠긴 내용이 잘렸거나 깨졌어요';
    expect(openFailureText(failure, true)).toBe(
      '파일을 읽지 못했어요. 인터넷에 연결되지 않았어요. 연결을 확인하고 다시 해 주세요. 원래 오류: 잠긴 내용이 잘렸거나 깨졌어요',
    );
    expect(openFailureText(failure, false)).toBe(failure);
    expect(openFailureText('파일을 읽지 못했어요. 원래 오류: Failed to fetch', false)).toContain(
      '인터넷에 연결되지 않았어요.',
    );
    expect(openFailureText('비밀번호가 맞지 않아요', true)).toBe('비밀번호가 맞지 않아요');
  });
});
