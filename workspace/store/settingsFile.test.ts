import { describe, expect, test } from 'vitest';
import type { WorkspaceBundle } from './bundle';
import { openSettingsFile, passwordReady, passwordWarning, pickSettingsFile, sealSettingsFile, settingsFileName } from './settingsFile';

const bundle: WorkspaceBundle = { v: 2, active: 'a', list: [{ id: 'a', name: 'A팀' }, { id: 'b', name: 'B팀' }], states: { a: '{"v":2}', b: '{"v":2}' } };
const password = '옮길 비밀번호 2026';

async function failure(promise: Promise<unknown>): Promise<string> {
  try {
    await promise;
  } catch (error) {
    return (error as Error).message;
  }
  return 'no failure';
}

describe('the settings file', () => {
  test('seals and opens again with the same password', async () => {
    const text = await sealSettingsFile(bundle, password, { iterations: 1000, now: new Date('2026-03-01T00:00:00Z') });
    const file = JSON.parse(text);
    expect(Object.keys(file)).toEqual(['app', 'type', 'v', 'madeAt', 'workspaces', 'kdf', 'ciphertext']);
    expect(file.kdf.alg).toBe('PBKDF2-SHA256');
    expect(file.workspaces).toBe(2);
    expect(await openSettingsFile(text, password)).toEqual(bundle);
  });

  test('a wrong password says so', async () => {
    const text = await sealSettingsFile(bundle, password, { iterations: 1000 });
    expect(await failure(openSettingsFile(text, '틀린 비밀번호입니다만'))).toBe('비밀번호가 맞지 않아요');
  });

  test.each([
    ['not JSON', 'hello'],
    ['another app', '{"app":"x","type":"settings","kdf":{},"ciphertext":""}'],
    ['no key settings', '{"app":"moasem","type":"settings","ciphertext":""}'],
    ['a ciphertext that is not text', '{"app":"moasem","type":"settings","kdf":{},"ciphertext":5}'],
  ])('%s is not a settings file', async (_, text) => {
    expect(await failure(openSettingsFile(text, password))).toBe('모아셈 설정 파일이 아니에요');
  });

  test('unusable key settings are named in the read failure', async () => {
    const text = '{"app":"moasem","type":"settings","kdf":{"alg":"scrypt","iter":5,"salt":"AAAA"},"ciphertext":"AAAA"}';
    expect(await failure(openSettingsFile(text, password))).toBe(
      '파일을 읽지 못했어요. 원래 오류: 보관함 형식이 맞지 않아요 (열쇠 설정 scrypt · 5회)',
    );
  });

  test('offline, the offline sentence stands before the original error', async () => {
    const sealedOther = await sealSettingsFile({ ...bundle }, password, { iterations: 1000 });
    const file = JSON.parse(sealedOther);
    const broken = JSON.stringify({ ...file, ciphertext: file.ciphertext.slice(0, 8) });
    expect(await failure(openSettingsFile(broken, password, true))).toBe('파일을 읽지 못했어요. 인터넷에 연결되지 않았어요. 연결을 확인하고 다시 해 주세요. 원래 오류: 잠긴 내용이 잘렸거나 깨졌어요');
  });

  test('picking shows the workspace count or refuses', () => {
    expect(pickSettingsFile('a.json', '{"app":"moasem","workspaces":3}')).toEqual({ ok: true, label: 'a.json · 작업공간 3개', workspaces: 3 });
    expect(pickSettingsFile('b.json', '{"app":"moasem"}').label).toBe('b.json: 모아셈 설정 파일이 아니에요');
    expect(pickSettingsFile('c.json', 'zip').ok).toBe(false);
  });

  test('password warnings while typing', () => {
    expect(passwordWarning('', '')).toBeNull();
    expect(passwordWarning('짧아요', '')).toBe('10자 이상으로 정해 주세요');
    expect(passwordWarning('0123456789', '0123')).toBe('두 비밀번호가 달라요');
    expect(passwordReady('0123456789', '0123456789')).toBe(true);
    expect(passwordReady('0123456789', '')).toBe(false);
  });

  test('the file is named by the local date', () => {
    expect(settingsFileName(new Date(2026, 2, 5, 23, 59))).toBe('정산설정_2026-03-05.json');
  });
});
