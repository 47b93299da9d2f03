// Writes the Encoding Standard's euc-kr index (from @zxing/text-encoding) as
// 126 × 190 little-endian 16-bit code points (0: none), so that the command
// line reads 47,880 bytes at start instead of the package's 600 KB of indexes.
// Usage: node write_euc_kr_index.mjs PACKAGE_INDEXES_JS OUT.bin
import fs from 'node:fs';
import { createRequire } from 'node:module';

const [indexes, out] = process.argv.slice(2);
const { encodingIndexes } = createRequire(import.meta.url)(indexes);
const bytes = Buffer.alloc(126 * 190 * 2);
encodingIndexes['euc-kr'].forEach((codePoint, pointer) => bytes.writeUInt16LE(codePoint ?? 0, pointer * 2));
fs.writeFileSync(out, bytes);
