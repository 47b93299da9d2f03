// How numbers read on the screen: won with grouped digits and "원"
// (negatives with "−"), percentages with at most two decimals and "%".
// Only formatting: every amount comes from the engine.

export function groupedNumber(n: number): string {
  return Math.round(Math.abs(n)).toLocaleString('ko-KR');
}

export function wonText(n: number): string {
  return `${n < 0 ? '−' : ''}${groupedNumber(n)}원`;
}

export function pctText(n: number): string {
  return `${Math.round(n * 100) / 100}%`;
}

export function countText(n: number): string {
  return n.toLocaleString('ko-KR');
}
