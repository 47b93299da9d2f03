// How numbers read on the screen: won with grouped digits and "원"
// (negatives with "−"), percentages with at most two decimals and "%".
// Only formatting: every amount comes from the engine.

// One formatter for every figure (what toLocaleString('ko-KR') writes): a
// toLocaleString call sets up a new one each time, which a list of a few
// hundred broadcasters redrawn on a keystroke cannot afford. Made on first
// use, so the page's start does not wait for the locale data.
let grouping: Intl.NumberFormat | null = null;
const grouped = (n: number) => (grouping ??= new Intl.NumberFormat('ko-KR')).format(n);

export function groupedNumber(n: number): string {
  return grouped(Math.round(Math.abs(n)));
}

export function wonText(n: number): string {
  return `${n < 0 ? '−' : ''}${groupedNumber(n)}원`;
}

export function pctText(n: number): string {
  return `${Math.round(n * 100) / 100}%`;
}

export function countText(n: number): string {
  return grouped(n);
}
