// How numbers read on the screen: won with grouped digits and "원"
// (negatives with "−"), percentages with at most two decimals and "%".
// Only formatting: every amount comes from the engine.

// One formatter for every figure, the money field's (workspace/ui): a
// toLocaleString call sets up a new one each time, which a list of a few
// hundred broadcasters redrawn on a keystroke cannot afford.
import { moneyText, wonText } from '../../workspace/ui/numberFields';

export { wonText };

export function groupedNumber(n: number): string {
  return moneyText(Math.round(Math.abs(n)));
}

export function pctText(n: number): string {
  return `${Math.round(n * 100) / 100}%`;
}

export function countText(n: number): string {
  return moneyText(n);
}
