// Input rules of the number fields every editor uses: percent fields take
// full-width digits and Korean decimal marks, keep two decimals and never
// exceed 100; money fields take digits only, at most 13 of them.

const FULL_WIDTH_ZERO = 0xff10;
const DECIMAL_MARKS = /[,，．。]/g;

function asciiDigits(text: string): string {
  return text.replace(/[０-９]/g, (d) => String.fromCharCode(d.charCodeAt(0) - FULL_WIDTH_ZERO + 48));
}

/** The typed text cleaned to digits and at most one point with two decimals. */
export function cleanPercentText(raw: string): string {
  const marked = asciiDigits(raw)
    .replace(DECIMAL_MARKS, '.')
    .replace(/[^0-9.]/g, '');
  const point = marked.indexOf('.');
  let whole = point < 0 ? marked : marked.slice(0, point);
  const decimals =
    point < 0
      ? null
      : marked
          .slice(point + 1)
          .replace(/\./g, '')
          .slice(0, 2);
  whole = whole.replace(/^0+(?=\d)/, '');
  if (decimals === null) return whole;
  return `${whole === '' ? '0' : whole}.${decimals}`;
}

function insertedPart(oldText: string, newText: string): string | null {
  if (newText.length <= oldText.length) return null;
  let prefix = 0;
  while (prefix < oldText.length && oldText[prefix] === newText[prefix]) prefix++;
  let suffix = 0;
  while (
    suffix < oldText.length - prefix &&
    oldText[oldText.length - 1 - suffix] === newText[newText.length - 1 - suffix]
  ) {
    suffix++;
  }
  if (prefix + suffix !== oldText.length) return null;
  return newText.slice(prefix, newText.length - suffix);
}

export interface PercentEntry {
  /** What the field shows now. */
  text: string;
  /** What the field reports: null when cleared (only where clearing is allowed). */
  value: number | null;
}

/**
 * The field's answer to a change from `oldText` to `raw`. Above 100, typing
 * into a full field replaces it with what was typed when that alone is a
 * valid value; anything else becomes 100.
 */
export function acceptPercentInput(oldText: string, raw: string, clearable: boolean): PercentEntry {
  const text = cleanPercentText(raw);
  if (text === '' || text === '.') return { text: '', value: clearable ? null : 0 };
  const value = Number(text);
  if (value <= 100) return { text, value };
  const inserted = insertedPart(cleanPercentText(oldText), text);
  if (inserted !== null) {
    const alone = cleanPercentText(inserted);
    if (alone !== '' && alone !== '.' && Number(alone) <= 100) return { text: alone, value: Number(alone) };
  }
  return { text: '100', value: 100 };
}

/** A stored percent as the field shows it. */
export function percentText(value: number | null | undefined): string {
  if (value === null || value === undefined || !Number.isFinite(value)) return '';
  return String(Math.round(value * 100) / 100);
}

export const MONEY_MAX_DIGITS = 13;

/** The won a money field holds for what was typed: digits only, at most 13, empty is 0. */
export function acceptMoneyInput(raw: string): number {
  const digits = asciiDigits(raw).replace(/\D/g, '').slice(0, MONEY_MAX_DIGITS);
  return digits === '' ? 0 : Number(digits);
}

// Made on first use: the first Intl object of a page loads its locale data,
// which would otherwise hold up the first paint.
let grouping: Intl.NumberFormat | null = null;

/** Digits grouped in threes, as the money field shows them (without the unit). */
export function moneyText(won: number): string {
  grouping ??= new Intl.NumberFormat('ko-KR');
  return grouping.format(won);
}

/** Won text: the amount rounded, digits grouped in threes, "원"; negatives with "−" (U+2212). */
export function wonText(won: number): string {
  return `${won < 0 ? '−' : ''}${moneyText(Math.round(Math.abs(won)))}원`;
}

/** Where the caret goes after regrouping: after the same number of digits as before. */
export function caretAfterDigits(text: string, digitsBefore: number): number {
  if (digitsBefore <= 0) return 0;
  let seen = 0;
  for (let i = 0; i < text.length; i++) {
    if (/\d/.test(text[i]!)) seen++;
    if (seen === digitsBefore) return i + 1;
  }
  return text.length;
}
