// The platform services the WASM core asks its host for. The same object
// serves the browser front end and the CLI under Node.
import { inflateSync, deflateSync } from 'fflate';

const collator = new Intl.Collator('ko', { numeric: true });
const decoders = new Map();
const decoderFor = (label) => {
  if (!decoders.has(label)) decoders.set(label, new TextDecoder(label));
  return decoders.get(label);
};

export const textHost = {
  utf8: { encode: (s) => new TextEncoder().encode(s), decode: (b) => decoderFor('utf-8').decode(b) },
  normalize: (s, form) => s.normalize(form),
  lower: (s) => s.toLowerCase(),
  collate: (a, b) => collator.compare(a, b),
  collationOrder: (texts) => {
    const order = texts.map((_, i) => i);
    order.sort((i, j) => collator.compare(texts[i], texts[j]) || i - j);
    return order;
  },
  decode: (bytes, label) => decoderFor(label).decode(bytes),
  inflateRaw: (bytes, expectedSize, limit) => {
    // fflate writes into the buffer it is given and stops at its end, so a
    // stream that would grow past the limit is cut and refused.
    const out = new Uint8Array(limit + 1);
    const result = inflateSync(bytes, { out });
    if (result.length > limit) throw new Error('inflated data exceeds its declared size');
    return result;
  },
  deflateRaw: (bytes) => deflateSync(bytes, { level: 6 }),
};
