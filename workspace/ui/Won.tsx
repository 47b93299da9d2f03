// A won amount as every screen shows it: grouped digits, tabular figures,
// "−" (U+2212) and the bad tone for negatives, the unit a little lighter.

import { moneyText, wonText } from './numberFields';

export { wonText };

export function Won({ value, class: extra }: { value: number; class?: string }) {
  const digits = moneyText(Math.abs(value));
  return (
    <span class={`won${value < 0 ? ' negative' : ''}${extra ? ` ${extra}` : ''}`} aria-label={wonText(value)}>
      {value < 0 ? '−' : ''}
      {digits}
      <span class="unit">원</span>
    </span>
  );
}
