import { expect, test } from 'vitest';
import { createAccountStorage } from './accountStorage';
import { createDocSettings } from './docSettings';
import { MemoryStorage } from './memoryStorage';

test('document settings are kept per account and stay in memory when they cannot be written', () => {
  const storage = new MemoryStorage();
  const settings = createDocSettings(createAccountStorage(storage, 'u1'));
  expect(settings.value.value).toBeNull();
  expect(settings.set({ signature: null, useSignature: false, watermark: 'copy' })).toBeNull();
  expect(storage.getItem('moasem:doc-settings@u1')).toBe('{"signature":null,"useSignature":false,"watermark":"copy"}');
  storage.failWrites = 'full';
  expect(settings.set({ watermark: 'review' })).toBe('이 기기에 저장하지 못했어요. 이번 창에서만 써요.');
  expect(settings.value.value).toEqual({ watermark: 'review' });
  expect(createDocSettings(createAccountStorage(storage, 'u1')).value.value).toEqual({
    signature: null,
    useSignature: false,
    watermark: 'copy',
  });
});

test('signed out nothing is written', () => {
  const storage = new MemoryStorage();
  const settings = createDocSettings(createAccountStorage(storage, null));
  expect(settings.set({ watermark: 'copy' })).toBeNull();
  expect(storage.keys()).toEqual([]);
});
