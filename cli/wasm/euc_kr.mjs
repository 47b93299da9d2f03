// CP949 ("euc-kr" in the Encoding Standard) as browsers decode it. Node's own
// TextDecoder reads this label as plain EUC-KR through ICU: it knows none of
// the CP949 syllables (8C 63 is 똠) and turns stray bytes into C1 controls,
// so the command line under Node decodes with the standard's table instead.
import fs from 'node:fs';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
const utf16 = new TextDecoder('utf-16le');
const REPLACEMENT = 0xfffd;
const LEADS = 126;
const TRAILS = 190;

let index = null;
/**
 * The standard's index, leads 0x81–0xFE by trails 0x41–0xFE (0: no code
 * point), loaded on first use: from the build's copy beside this file
 * (euc_kr_index.bin), else from the package, whose indexes take about 20 ms
 * to read.
 */
export function eucKrIndex() {
  if (!index) {
    index = new Uint16Array(LEADS * TRAILS);
    let copy = null;
    try {
      copy = fs.readFileSync(new URL('./euc_kr_index.bin', import.meta.url));
    } catch {}
    if (copy && copy.length === index.length * 2) {
      for (let pointer = 0; pointer < index.length; pointer++) index[pointer] = copy.readUInt16LE(pointer * 2);
    } else {
      const { encodingIndexes } = require('@zxing/text-encoding/cjs/encoding-indexes.js');
      encodingIndexes['euc-kr'].forEach((codePoint, pointer) => {
        index[pointer] = codePoint ?? 0;
      });
    }
  }
  return index;
}

/**
 * Every byte gives at most one UTF-16 unit: the table holds only BMP code
 * points, so the text is turned into a string `chunkUnits` units at a time
 * (one call on a very large array fails) without splitting a character.
 */
export function decodeEucKr(bytes, chunkUnits = 1 << 22) {
  const table = eucKrIndex();
  const out = new Uint16Array(bytes.length);
  let k = 0;
  for (let i = 0; i < bytes.length; i++) {
    const byte = bytes[i];
    if (byte < 0x80) {
      out[k++] = byte;
      continue;
    }
    if (byte < 0x81 || byte > 0xfe || i + 1 >= bytes.length) {
      out[k++] = REPLACEMENT;
      continue;
    }
    const trail = bytes[i + 1];
    const codePoint = trail >= 0x41 && trail <= 0xfe ? table[(byte - 0x81) * 190 + (trail - 0x41)] : 0;
    if (codePoint) {
      out[k++] = codePoint;
      i++;
    } else {
      out[k++] = REPLACEMENT;
      if (trail >= 0x80) i++;  // an ASCII byte is read again on its own
    }
  }
  const parts = [];
  for (let at = 0; at < k; at += chunkUnits) {
    const part = out.subarray(at, Math.min(k, at + chunkUnits));
    parts.push(utf16.decode(new Uint8Array(part.buffer, part.byteOffset, part.byteLength)));
  }
  return parts.join('');
}
