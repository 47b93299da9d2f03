// How the analysis tab words its figures (only formatting: every figure
// comes from the engine).

import { groupedNumber, pctText } from '../flow/format';

/** "12.3%", a loss with "−"; "없음" without a margin. */
export function marginText(margin: number | null): string {
  if (margin === null) return '없음';
  return margin < 0 ? `−${pctText(-margin)}` : pctText(margin);
}

/** "앞 시즌과 같음" or "앞 시즌보다 +1.5%p". */
export function marginDeltaText(delta: number): string {
  if (delta === 0) return '앞 시즌과 같음';
  return `앞 시즌보다 ${delta > 0 ? '+' : '−'}${Math.round(Math.abs(delta) * 10) / 10}%p`;
}

/** "3/31" of a stored date. */
export function slashDate(date: string): string {
  const m = /^(\d{4})-(\d{2})-(\d{2})$/.exec(date);
  return m ? `${Number(m[2])}/${Number(m[3])}` : date;
}

/** "2026년 3월 31일" of a stored date. */
export function fullDate(date: string): string {
  const m = /^(\d{4})-(\d{2})-(\d{2})$/.exec(date);
  return m ? `${m[1]}년 ${Number(m[2])}월 ${Number(m[3])}일` : date;
}

/** "+1,234원" / "−1,234원" / "0원". */
export function signedWon(n: number): string {
  const digits = groupedNumber(n);
  return n > 0 ? `+${digits}원` : n < 0 ? `−${digits}원` : '0원';
}
