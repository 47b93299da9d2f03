// Small files for the file tools' browser tests, made here (no real data):
// PDFs of a given page count (and an encrypted, a broken and an empty one),
// PNG photos, CSV text in CP949, and a workbook.

import { deflateSync } from 'node:zlib';
import { PDFDocument, StandardFonts } from 'pdf-lib';

export async function pdfOfPages(pages, [width, height] = [595, 842]) {
  const doc = await PDFDocument.create();
  const font = await doc.embedFont(StandardFonts.Helvetica);
  for (let i = 1; i <= pages; i++) doc.addPage([width, height]).drawText(`page ${i}`, { x: 40, y: height - 60, size: 24, font });
  return Buffer.from(await doc.save({ useObjectStreams: false }));
}

/** A PDF whose trailer names an encryption dictionary: readers refuse it without the password. */
export async function encryptedPdf() {
  const plain = (await pdfOfPages(1)).toString('latin1');
  return Buffer.from(plain.replace('trailer\n<<', 'trailer\n<<\n/Encrypt << /Filter /Standard /V 1 /R 2 /O <00> /U <00> /P -4 >>'), 'latin1');
}

export const brokenPdf = () => Buffer.from('%PDF-1.7\n1 0 obj << /Type /Catalog >> endobj\nthis is not a document\n%%EOF\n', 'latin1');

export async function emptyPdf() {
  return Buffer.from(await (await PDFDocument.create()).save({ addDefaultPage: false }));
}

export async function pageCount(bytes) {
  return (await PDFDocument.load(bytes)).getPageCount();
}

export async function pageSizes(bytes) {
  return (await PDFDocument.load(bytes)).getPages().map((page) => page.getSize());
}

const CRC = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
const crc32 = (bytes) => {
  let c = 0xffffffff;
  for (const b of bytes) c = CRC[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
};
const chunk = (type, data) => {
  const body = Buffer.concat([Buffer.from(type, 'latin1'), data]);
  const out = Buffer.alloc(body.length + 8);
  out.writeUInt32BE(data.length, 0);
  body.copy(out, 4);
  out.writeUInt32BE(crc32(body), body.length + 4);
  return out;
};

/** A PNG of width × height in a gradient. */
export function pngOf(width, height) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 8;
  header[9] = 2;
  const raw = Buffer.alloc((width * 3 + 1) * height);
  for (let y = 0; y < height; y++)
    for (let x = 0; x < width; x++) raw.set([(x * 255) / width, (y * 255) / height, 128], y * (width * 3 + 1) + 1 + x * 3);
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header),
    chunk('IDAT', deflateSync(raw)),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

export function pngSize(bytes) {
  return { width: bytes.readUInt32BE(16), height: bytes.readUInt32BE(20) };
}

/** The text as CP949 bytes, through the page's own encoder-free table: Hangul syllables of the test only. */
export function cp949(text, table) {
  const out = [];
  for (const ch of text) {
    if (ch.charCodeAt(0) < 0x80) out.push(ch.charCodeAt(0));
    else out.push(...table[ch]);
  }
  return Buffer.from(out);
}

/** The CP949 bytes of the syllables the tests use. */
export const CP949 = {
  이: [0xc0, 0xcc],
  름: [0xb8, 0xa7],
  금: [0xb1, 0xdd],
  액: [0xbe, 0xd7],
  전: [0xc0, 0xfc],
  화: [0xc8, 0xad],
  홍: [0xc8, 0xab],
  길: [0xb1, 0xe6],
  동: [0xb5, 0xbf],
};
