import { describe, expect, test } from 'vitest';
import { fileLabel, replaceQuestion } from './fileLabel';

describe('file label', () => {
  test.each([
    [
      { name: 'a.csv', seasonName: '2026 봄', rounds: ['1회차', '2회차'], rowCount: 1234 },
      '2026 봄 · 1회차, 2회차 · 후원 1,234건',
    ],
    [{ name: 'a.csv', seasonName: '2026 봄', rounds: ['1', '2', '3', '4', '5'], rowCount: 0 }, '2026 봄 · 5회차'],
    [{ name: 'a.csv', seasonName: '2026 봄', rounds: [], rowCount: 3 }, '2026 봄 · 후원 3건'],
    [
      { name: '팬더티비_20260301.csv', seasonName: '', rounds: ['1회차'], rowCount: 10 },
      '팬더티비_20260301.csv · 후원 10건',
    ],
  ])('%o', (file, label) => {
    expect(fileLabel(file)).toBe(label);
  });

  test('no file, no label', () => {
    expect(fileLabel(null)).toBe('');
  });

  test('the replace question names each file in 「」', () => {
    expect(replaceQuestion('1회차.csv', [{ name: '2회차.csv' }, { name: '3회차.csv' }])).toBe(
      '지금 파일 「1회차.csv」 대신 받은 파일 「2회차.csv」 「3회차.csv」로 정산할까요?',
    );
  });
});
