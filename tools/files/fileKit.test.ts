import { describe, expect, test } from 'vitest';
import { baseName, imgKind, sizeText } from './fileKit';
import { isPdf, pageFileName } from './pdfKit';
import { uniqueFileNames } from './uniqueFileNames';

describe('file tools helpers', () => {
  test('size text', () => {
    expect([0, 1023, 1024, 1536, 1024 * 1024 - 1, 1024 * 1024, 5.25 * 1024 * 1024].map(sizeText)).toEqual([
      '0B',
      '1023B',
      '1KB',
      '2KB',
      '1024KB',
      '1.0MB',
      '5.3MB',
    ]);
  });

  test('image kind by content, not by name', () => {
    expect(imgKind(new Uint8Array([0xff, 0xd8, 0xff, 0xe0]))).toBe('jpg');
    expect(imgKind(new Uint8Array([0x89, 0x50, 0x4e, 0x47, 0x0d]))).toBe('png');
    expect(imgKind(new TextEncoder().encode('RIFF\0\0\0\0WEBPVP8 '))).toBe('webp');
    expect(imgKind(new TextEncoder().encode('RIFF\0\0\0\0WAVEfmt '))).toBeNull();
    expect(imgKind(new Uint8Array())).toBeNull();
  });

  test('PDF check looks for the marker in the first 1,024 bytes', () => {
    expect(isPdf(new TextEncoder().encode('%PDF-1.7\n'))).toBe(true);
    expect(isPdf(new TextEncoder().encode(`${' '.repeat(1000)}%PDF-1.4`))).toBe(true);
    expect(isPdf(new TextEncoder().encode(`${' '.repeat(1020)}%PDF-1.4`))).toBe(false);
  });

  test('names of the files made', () => {
    expect(baseName('계약서.pdf')).toBe('계약서');
    expect(baseName('.pdf')).toBe('파일');
    expect(baseName('메모')).toBe('메모');
    expect([1, 10, 120].map((page) => pageFileName('보고서', page, 120))).toEqual([
      '보고서-001.pdf',
      '보고서-010.pdf',
      '보고서-120.pdf',
    ]);
    expect(pageFileName('a', 3, 9)).toBe('a-3.pdf');
    expect(uniqueFileNames(['a-1x1.png', 'A-1x1.png', 'b.jpg', 'a-1x1.png'])).toEqual([
      'a-1x1.png',
      'A-1x1 (2).png',
      'b.jpg',
      'a-1x1 (3).png',
    ]);
  });
});
