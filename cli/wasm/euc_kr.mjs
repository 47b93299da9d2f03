// CP949 ("euc-kr" in the Encoding Standard) as browsers decode it. Node's own
// TextDecoder reads this label as plain EUC-KR through ICU: it knows none of
// the CP949 syllables (8C 63 is 똠) and turns stray bytes into C1 controls,
// so the command line under Node decodes with the standard's table instead.
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
const { encodingIndexes } = require('@zxing/text-encoding/cjs/encoding-indexes.js');
const table = Uint16Array.from(encodingIndexes['euc-kr'], (codePoint) => codePoint ?? 0);
const utf16 = new TextDecoder('utf-16le');
const REPLACEMENT = 0xfffd;

/** Every byte gives at most one UTF-16 unit: the table holds only BMP code points. */
export function decodeEucKr(bytes) {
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
  return utf16.decode(out.subarray(0, k));
}
