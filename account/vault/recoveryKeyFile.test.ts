import { describe, expect, test } from 'vitest';
import type { FileTypeDescriptor, PlatformBridge } from '../../desktop/bridge/platform';
import { RECOVERY_KEY_FILE, saveRecoveryKeyFile } from './recoveryKeyFile';

function bridgeAnswering(answer: () => Promise<boolean>) {
  const saved: { name: string; text: string; type: FileTypeDescriptor }[] = [];
  const bridge = {
    kind: 'browser',
    saveFile: async (name: string, bytes: Uint8Array, type: FileTypeDescriptor) => {
      saved.push({ name, text: new TextDecoder().decode(bytes), type });
      return answer();
    },
  } as unknown as PlatformBridge;
  return { bridge, saved };
}

describe('recovery key file', () => {
  const key = 'ABCD-EFGH-JKMN-PQRS-TVWX-YZ01-2345-6789';

  test('is a text file with the heading line and the key', async () => {
    const { bridge, saved } = bridgeAnswering(async () => true);
    expect(await saveRecoveryKeyFile(bridge, key)).toBe('복구 키 파일을 저장했어요');
    expect(saved).toEqual([
      {
        name: RECOVERY_KEY_FILE,
        text: `모아셈 복구 키\n${key}\n`,
        type: { name: '텍스트', extensions: ['txt'], mime: 'text/plain' },
      },
    ]);
    expect(RECOVERY_KEY_FILE).toBe('모아셈_복구키.txt');
  });

  test.each([
    [async () => false, '저장을 취소했어요'],
    [
      async () => Promise.reject(new Error('디스크가 가득 찼어요')),
      '파일로 저장하지 못했어요. 원래 오류: 디스크가 가득 찼어요',
    ],
    [
      async () => Promise.reject('직접 고른 파일만 읽고 쓸 수 있어요: /x'),
      '파일로 저장하지 못했어요. 원래 오류: 직접 고른 파일만 읽고 쓸 수 있어요: /x',
    ],
  ])('a cancelled or failed save says so', async (answer, shown) => {
    expect(await saveRecoveryKeyFile(bridgeAnswering(answer).bridge, key)).toBe(shown);
  });
});
