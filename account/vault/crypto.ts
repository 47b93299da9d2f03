// The vault's sealing: AES-256-GCM with a fresh 12-byte IV (Base64 of IV then
// ciphertext and tag), PBKDF2-SHA256 password keys, and the recovery key.

export interface KeySetting {
  alg: string;
  iter: number;
  salt: string;
}

export const NEW_VAULT_ITERATIONS = 600_000;
const CROCKFORD = '0123456789ABCDEFGHJKMNPQRSTVWXYZ';

export function toBase64(bytes: Uint8Array): string {
  let text = '';
  for (const byte of bytes) text += String.fromCharCode(byte);
  return btoa(text);
}

export function fromBase64(text: string): Uint8Array {
  const raw = atob(text);
  const bytes = new Uint8Array(raw.length);
  for (let i = 0; i < raw.length; i++) bytes[i] = raw.charCodeAt(i);
  return bytes;
}

export function randomBytes(length: number): Uint8Array {
  return crypto.getRandomValues(new Uint8Array(length));
}

function aesKey(raw: Uint8Array): Promise<CryptoKey> {
  return crypto.subtle.importKey('raw', raw as BufferSource, { name: 'AES-GCM' }, false, ['encrypt', 'decrypt']);
}

export async function seal(raw: Uint8Array, plain: Uint8Array): Promise<string> {
  const iv = randomBytes(12);
  const body = new Uint8Array(
    await crypto.subtle.encrypt({ name: 'AES-GCM', iv: iv as BufferSource }, await aesKey(raw), plain as BufferSource),
  );
  const out = new Uint8Array(12 + body.length);
  out.set(iv);
  out.set(body, 12);
  return toBase64(out);
}

/** Throws when the tag does not match (a wrong key or altered data). */
export async function open(raw: Uint8Array, sealed: string): Promise<Uint8Array> {
  const bytes = fromBase64(sealed);
  if (bytes.length < 12 + 16) throw new Error('sealed value too short');
  const plain = await crypto.subtle.decrypt(
    { name: 'AES-GCM', iv: bytes.subarray(0, 12) as BufferSource },
    await aesKey(raw),
    bytes.subarray(12) as BufferSource,
  );
  return new Uint8Array(plain);
}

export const sealText = (raw: Uint8Array, text: string) => seal(raw, new TextEncoder().encode(text));
export const openText = async (raw: Uint8Array, sealed: string) => new TextDecoder().decode(await open(raw, sealed));

export function newKeySetting(iter = NEW_VAULT_ITERATIONS): KeySetting {
  return { alg: 'PBKDF2-SHA256', iter, salt: toBase64(randomBytes(16)) };
}

export function checkKeySetting(setting: unknown): KeySetting {
  const record = (setting ?? {}) as Partial<KeySetting>;
  let saltOk: boolean;
  try {
    saltOk = typeof record.salt === 'string' && fromBase64(record.salt).length === 16;
  } catch {
    saltOk = false;
  }
  const iter = record.iter;
  if (
    record.alg !== 'PBKDF2-SHA256' ||
    typeof iter !== 'number' ||
    !Number.isInteger(iter) ||
    iter < 1000 ||
    iter > 10_000_000 ||
    !saltOk
  ) {
    throw new Error(`보관함 형식이 맞지 않아요 (열쇠 설정 ${String(record.alg)} · ${String(iter)}회)`);
  }
  return record as KeySetting;
}

export async function passwordKey(password: string, setting: KeySetting): Promise<Uint8Array> {
  const checked = checkKeySetting(setting);
  const base = await crypto.subtle.importKey(
    'raw',
    new TextEncoder().encode(password) as BufferSource,
    'PBKDF2',
    false,
    ['deriveBits'],
  );
  const bits = await crypto.subtle.deriveBits(
    { name: 'PBKDF2', hash: 'SHA-256', salt: fromBase64(checked.salt) as BufferSource, iterations: checked.iter },
    base,
    256,
  );
  return new Uint8Array(bits);
}

/** 20 random bytes in Crockford's Base32, 8 groups of 4. */
export function recoveryKeyText(bytes: Uint8Array = randomBytes(20)): string {
  let bits = 0;
  let value = 0;
  let out = '';
  for (const byte of bytes) {
    value = (value << 8) | byte;
    bits += 8;
    while (bits >= 5) {
      out += CROCKFORD[(value >> (bits - 5)) & 31];
      bits -= 5;
    }
    value &= (1 << bits) - 1;
  }
  return out.match(/.{4}/g)!.join('-');
}

export function normaliseRecoveryKey(text: string): string {
  return text
    .toUpperCase()
    .replace(/[\s-]+/g, '')
    .replace(/O/g, '0')
    .replace(/[IL]/g, '1');
}

export async function recoveryWrappingKey(text: string): Promise<Uint8Array> {
  const digest = await crypto.subtle.digest(
    'SHA-256',
    new TextEncoder().encode(normaliseRecoveryKey(text)) as BufferSource,
  );
  return new Uint8Array(digest);
}
