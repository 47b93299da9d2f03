// A field of digits grouped with commas as typed: leading zeros removed
// (a lone 0 stays), at most `max` digits; extra digits are dropped.

import { moneyText } from '../../workspace/ui/numberFields';

export function digitsOf(raw: string, max: number): string {
  return raw
    .replace(/\D/gu, '')
    .replace(/^0+(?=\d)/u, '')
    .slice(0, max);
}

/** "1234567" → "1,234,567", without going through a number (16 digits pass 2^53). */
export function groupDigits(digits: string): string {
  return digits.replace(/\B(?=(\d{3})+(?!\d))/gu, ',');
}

export function DigitsField({
  value,
  onChange,
  max,
  unit,
  label,
  placeholder = '0',
  describedBy,
}: {
  value: string;
  onChange: (digits: string) => void;
  max: number;
  unit?: string;
  label: string;
  placeholder?: string;
  describedBy?: string;
}) {
  const shown = max > 15 ? groupDigits(value) : value === '' ? '' : moneyText(Number(value));
  return (
    <span
      class={['input-with-unit', max > 11 ? 'office-wide-field' : '', (unit?.length ?? 0) > 1 ? 'office-long-unit' : '']
        .filter(Boolean)
        .join(' ')}
    >
      <input
        class="input"
        type="text"
        inputMode="numeric"
        autoComplete="off"
        placeholder={placeholder}
        aria-label={label}
        aria-describedby={describedBy}
        value={shown}
        onFocus={(event) => event.currentTarget.select()}
        onInput={(event) => {
          const element = event.currentTarget;
          const digits = digitsOf(element.value, max);
          element.value = groupDigits(digits);
          onChange(digits);
        }}
      />
      {unit && (
        <span class="input-unit" aria-hidden="true">
          {unit}
        </span>
      )}
    </span>
  );
}
