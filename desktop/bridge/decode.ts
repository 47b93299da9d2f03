// Text decoding of donation files: byte-order marks first, then strict
// UTF-8, then CP949 (the WHATWG "euc-kr" decoder is CP949), which is what
// Korean spreadsheet programs write.

import type { DonationFile } from './platform';

export type TextEncodingName = 'utf-16le' | 'utf-16be' | 'utf-8' | 'euc-kr';

export interface DecodedText {
  text: string;
  encoding: TextEncodingName;
}

function startsWith(bytes: Uint8Array, prefix: number[]): boolean {
  return bytes.length >= prefix.length && prefix.every((b, i) => bytes[i] === b);
}

function detectEncoding(bytes: Uint8Array): TextEncodingName | null {
  if (startsWith(bytes, [0xff, 0xfe])) return 'utf-16le';
  if (startsWith(bytes, [0xfe, 0xff])) return 'utf-16be';
  if (startsWith(bytes, [0xef, 0xbb, 0xbf])) return 'utf-8';
  try {
    new TextDecoder('utf-8', { fatal: true }).decode(bytes);
    return 'utf-8';
  } catch {
    return null;
  }
}

// ignoreBOM keeps the mark as U+FEFF so exactly one leading U+FEFF is dropped.
const decodeAs = (encoding: TextEncodingName, bytes: Uint8Array) =>
  new TextDecoder(encoding, { ignoreBOM: true }).decode(bytes);

const replacements = (text: string) => text.split('\uFFFD').length - 1;

export function decodeText(bytes: Uint8Array): DecodedText {
  let encoding = detectEncoding(bytes);
  let text: string;
  if (encoding) {
    text = decodeAs(encoding, bytes);
  } else {
    // Neither strictly UTF-8 nor surely CP949: the reading that loses fewer
    // characters wins (CP949 on a tie), as the engine decides.
    encoding = 'euc-kr';
    text = decodeAs('euc-kr', bytes);
    const lost = replacements(text);
    if (lost > 0) {
      const utf8 = decodeAs('utf-8', bytes);
      if (replacements(utf8) < lost) {
        encoding = 'utf-8';
        text = utf8;
      }
    }
  }
  if (text.startsWith('\uFEFF')) text = text.slice(1);
  return { text, encoding };
}

export function isWorkbookName(name: string): boolean {
  return name.toLowerCase().endsWith('.xlsx');
}

/** The file name without folders, for either separator. */
export function baseName(path: string): string {
  return path.slice(Math.max(path.lastIndexOf('/'), path.lastIndexOf('\\')) + 1);
}

export function toDonationFile(name: string, bytes: Uint8Array): DonationFile {
  return isWorkbookName(name) ? { name, bytes } : { name, text: decodeText(bytes).text };
}
