// A number field of the season planner: grouped with commas; while typing at
// the end of a text of digits, commas and spaces the grouping is rewritten,
// otherwise the typed text stays until the field loses focus. A typed "원",
// "%", comma or space is ignored.

import { useEffect, useRef, useState } from 'preact/hooks';
import { moneyText } from '../../workspace/ui/numberFields';

export const PLANNER_CAP = 10_000_000_000_000;

const grouped = (n: number) => (n === 0 ? '' : moneyText(n));

function valueOf(text: string): number {
  const digits = text.replace(/\D/gu, '').replace(/^0+(?=\d)/u, '');
  return digits === '' ? 0 : Math.min(Number(digits.slice(0, 14)), PLANNER_CAP);
}

export function PlanNumberField({
  value,
  onChange,
  unit,
  label,
}: {
  value: number;
  onChange: (n: number) => void;
  unit: string;
  label: string;
}) {
  const [text, setText] = useState(() => grouped(value));
  const focused = useRef(false);
  useEffect(() => {
    if (!focused.current) setText(grouped(value));
  }, [value]);
  return (
    <span class="input-with-unit">
      <input
        class="input"
        type="text"
        inputMode="numeric"
        autoComplete="off"
        placeholder="0"
        aria-label={label}
        value={text}
        onFocus={(event) => {
          focused.current = true;
          event.currentTarget.select();
        }}
        onBlur={() => {
          focused.current = false;
          setText(grouped(value));
        }}
        onInput={(event) => {
          const element = event.currentTarget;
          const raw = element.value;
          const next = valueOf(raw);
          const atEnd = (element.selectionStart ?? raw.length) === raw.length;
          const shown = atEnd && /^[\d, ]*$/u.test(raw) ? grouped(next) : raw;
          element.value = shown;
          setText(shown);
          if (next !== value) onChange(next);
        }}
      />
      <span class="input-unit" aria-hidden="true">
        {unit}
      </span>
    </span>
  );
}
