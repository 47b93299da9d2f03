// The platform services the WASM core asks its host for. The same object
// serves the browser front end and the CLI under Node.
import { inflateSync, deflateSync } from 'fflate';

// Synchronous crypto exists only under Node. The browser's WebCrypto is
// asynchronous, so there the object has no `crypto` and the front end seals
// and opens around the core's pure layout functions instead. Taken from the
// running Node rather than imported, so a bundler sees no Node module and
// the browser no top-level await.
const nodeCrypto = globalThis.process?.getBuiltinModule?.('node:crypto') ?? null;

const cryptoHost = nodeCrypto && {
  randomBytes: (count) => new Uint8Array(nodeCrypto.randomBytes(count)),
  sha256: (bytes) => new Uint8Array(nodeCrypto.createHash('sha256').update(bytes).digest()),
  // The password arrives as its UTF-8 bytes.
  pbkdf2Sha256: (password, salt, iterations, keyBytes) =>
    new Uint8Array(nodeCrypto.pbkdf2Sync(password, salt, iterations, keyBytes, 'sha256')),
  // Ciphertext followed by the 16-byte tag, as WebCrypto writes it.
  aesGcmSeal: (key, iv, plaintext) => {
    const cipher = nodeCrypto.createCipheriv('aes-256-gcm', key, iv);
    const body = Buffer.concat([cipher.update(plaintext), cipher.final()]);
    return new Uint8Array(Buffer.concat([body, cipher.getAuthTag()]));
  },
  aesGcmOpen: (key, iv, sealed) => {
    if (sealed.length < 16) throw new Error('AES-GCM data shorter than its tag');
    const decipher = nodeCrypto.createDecipheriv('aes-256-gcm', key, iv);
    decipher.setAuthTag(sealed.subarray(sealed.length - 16));
    return new Uint8Array(Buffer.concat([decipher.update(sealed.subarray(0, sealed.length - 16)), decipher.final()]));
  },
};

// Made on first use: each costs several milliseconds of start-up, and most
// runs never count characters.
let collatorMade = null;
const collator = () => {
  if (!collatorMade) collatorMade = new Intl.Collator('ko', { numeric: true });
  return collatorMade;
};
let graphemesMade;
const graphemes = () => {
  if (graphemesMade === undefined)
    graphemesMade = typeof Intl.Segmenter === 'function' ? new Intl.Segmenter('ko', { granularity: 'grapheme' }) : null;
  return graphemesMade;
};

// UTF-8 length of a string's code points, without encoding it.
const utf8Length = (s) => {
  let n = 0;
  for (const ch of s) {
    const c = ch.codePointAt(0);
    n += c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
  }
  return n;
};
const utf8Encoder = new TextEncoder();
const decoders = new Map();
const decoderFor = (label) => {
  if (!decoders.has(label)) decoders.set(label, new TextDecoder(label));
  return decoders.get(label);
};

export const textHost = {
  utf8: {
    encode: (s) => utf8Encoder.encode(s),
    // Writes s into the given bytes and answers how many were written.
    encodeInto: (s, bytes) => utf8Encoder.encodeInto(s, bytes).written,
    decode: (b) => decoderFor('utf-8').decode(b),
  },
  normalize: (s, form) => s.normalize(form),
  lower: (s) => s.toLowerCase(),
  collate: (a, b) => collator().compare(a, b),
  collationOrder: (texts) => {
    const { compare } = collator();
    const order = texts.map((_, i) => i);
    order.sort((i, j) => compare(texts[i], texts[j]) || i - j);
    return order;
  },
  decode: (bytes, label) => decoderFor(label).decode(bytes),
  // Where there is no segmenter every code point counts as one character.
  graphemeLengths: (s) => {
    const segmenter = graphemes();
    return segmenter ? Array.from(segmenter.segment(s), ({ segment }) => utf8Length(segment)) : Array.from(s, utf8Length);
  },
  inflateRaw: (bytes, expectedSize, limit) => {
    // fflate writes into the buffer it is given and stops at its end, so a
    // stream that would grow past the limit is cut and refused.
    const out = new Uint8Array(limit + 1);
    const result = inflateSync(bytes, { out });
    if (result.length > limit) throw new Error('inflated data exceeds its declared size');
    return result;
  },
  deflateRaw: (bytes) => deflateSync(bytes, { level: 6 }),
  ...(cryptoHost ? { crypto: cryptoHost } : {}),
};
