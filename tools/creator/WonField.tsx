// A won (or count) field of the calculators: digits only, at most 11,
// grouped as typed, its unit after it; focusing selects the whole text.

import { moneyText } from '../../workspace/ui/numberFields';

export const CALCULATOR_DIGITS = 11;

export function WonField({
  value,
  onChange,
  unit = '원',
  label,
}: {
  value: string;
  onChange: (digits: string) => void;
  unit?: string;
  label?: string;
}) {
  const shown = value === '' ? '' : moneyText(Number(value));
  return (
    <span class="input-with-unit">
      <input
        class="input"
        type="text"
        inputMode="numeric"
        autoComplete="off"
        placeholder="0"
        aria-label={label}
        value={shown}
        onFocus={(event) => event.currentTarget.select()}
        onInput={(event) => {
          const element = event.currentTarget;
          const digits = element.value
            .replace(/\D/gu, '')
            .replace(/^0+(?=\d)/u, '')
            .slice(0, CALCULATOR_DIGITS);
          element.value = digits === '' ? '' : moneyText(Number(digits));
          onChange(digits);
        }}
      />
      <span class="input-unit" aria-hidden="true">
        {unit}
      </span>
    </span>
  );
}
