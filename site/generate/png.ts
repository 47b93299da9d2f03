// Plain PNG pictures drawn at build time (icons, the share card): an RGB
// image from a colour function, deflated with Node's zlib.

import { deflateSync } from 'node:zlib';

const CRC_TABLE = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});

function crc32(bytes: Uint8Array): number {
  let c = 0xffffffff;
  for (const byte of bytes) c = CRC_TABLE[(c ^ byte) & 0xff]! ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type: string, data: Uint8Array): Buffer {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, 'latin1');
  const body = Buffer.concat([head.subarray(4), data]);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(body), 0);
  return Buffer.concat([head.subarray(0, 4), body, crc]);
}

export type Rgb = [number, number, number];

export function png(width: number, height: number, colour: (x: number, y: number) => Rgb): Buffer {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 8;
  header[9] = 2;
  const raw = Buffer.alloc((width * 3 + 1) * height);
  for (let y = 0; y < height; y++) {
    const row = y * (width * 3 + 1);
    for (let x = 0; x < width; x++) raw.set(colour(x, y), row + 1 + x * 3);
  }
  const signature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  return Buffer.concat([
    signature,
    chunk('IHDR', header),
    chunk('IDAT', deflateSync(raw)),
    chunk('IEND', new Uint8Array()),
  ]);
}

const BRAND: Rgb = [0x1b, 0x64, 0xda];
const WHITE: Rgb = [0xff, 0xff, 0xff];
const PAGE: Rgb = [0xf2, 0xf4, 0xf6];

/** The app icon: a white dot on brand blue (`safe` shrinks it into the maskable safe zone). */
export function iconPng(size: number, safe = false): Buffer {
  const r = size * (safe ? 0.2 : 0.26);
  const c = size / 2;
  return png(size, size, (x, y) => ((x - c) ** 2 + (y - c) ** 2 <= r * r ? WHITE : BRAND));
}

/** A card: a brand band at the top over the page colour, with the dot. */
export function cardPng(width: number, height: number): Buffer {
  const band = Math.round(height * 0.22);
  const r = band * 0.3;
  return png(width, height, (x, y) => {
    if (y < band) return (x - band / 2) ** 2 + (y - band / 2) ** 2 <= r * r ? WHITE : BRAND;
    return PAGE;
  });
}
