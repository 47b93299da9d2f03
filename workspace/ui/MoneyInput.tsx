// Won and percent fields with the input rules of numberFields.ts.

import type { ReadonlySignal } from '@preact/signals';
import type { TargetedEvent } from 'preact';
import { useEffect, useRef, useState } from 'preact/hooks';
import { acceptMoneyInput, acceptPercentInput, caretAfterDigits, moneyText, percentText } from './numberFields';

interface InputAttributes {
  id?: string;
  name?: string;
  class?: string;
  /** A signal updates the field's placeholder without drawing the field again (long lists). */
  placeholder?: string | ReadonlySignal<string>;
  disabled?: boolean;
  'aria-label'?: string;
  'aria-describedby'?: string;
  'aria-invalid'?: boolean;
  onFocus?: (event: FocusEvent & { currentTarget: HTMLInputElement }) => void;
  onBlur?: (event: FocusEvent & { currentTarget: HTMLInputElement }) => void;
}

export type MoneyInputProps = InputAttributes & {
  value: number;
  onChange: (won: number) => void;
};

export function MoneyInput({ value, onChange, class: extra, ...rest }: MoneyInputProps) {
  const input = useRef<HTMLInputElement>(null);
  const shown = value === 0 ? '' : moneyText(value);
  function onInput(event: TargetedEvent<HTMLInputElement>) {
    const element = event.currentTarget;
    const caret = element.selectionStart ?? element.value.length;
    const digitsBefore = element.value.slice(0, caret).replace(/\D/g, '').length;
    const won = acceptMoneyInput(element.value);
    const text = element.value.replace(/\D/g, '') === '' ? '' : moneyText(won);
    element.value = text;
    const at = caretAfterDigits(text, digitsBefore);
    element.setSelectionRange(at, at);
    if (won !== value) onChange(won);
  }
  return (
    <span class="input-with-unit">
      <input
        ref={input}
        {...rest}
        class={`input${extra ? ` ${extra}` : ''}`}
        type="text"
        inputMode="numeric"
        autoComplete="off"
        placeholder={rest.placeholder ?? '0'}
        value={shown}
        onInput={onInput}
      />
      <span class="input-unit" aria-hidden="true">
        원
      </span>
    </span>
  );
}

export type PercentInputProps = InputAttributes & {
  value: number | null;
  onChange: (pct: number | null) => void;
  /** Where an emptied field means "not set" (null) rather than 0. */
  clearable?: boolean;
};

export function PercentInput({
  value,
  onChange,
  clearable = false,
  class: extra,
  onFocus,
  onBlur,
  ...rest
}: PercentInputProps) {
  const [text, setText] = useState(() => percentText(value));
  const focused = useRef(false);
  useEffect(() => {
    if (!focused.current) setText(percentText(value));
  }, [value]);
  function onInput(event: TargetedEvent<HTMLInputElement>) {
    const element = event.currentTarget;
    const entry = acceptPercentInput(text, element.value, clearable);
    element.value = entry.text;
    setText(entry.text);
    if (entry.value !== value) onChange(entry.value);
  }
  return (
    <span class="input-with-unit">
      <input
        {...rest}
        class={`input${extra ? ` ${extra}` : ''}`}
        type="text"
        inputMode="decimal"
        autoComplete="off"
        value={text}
        onInput={onInput}
        onFocus={(event) => {
          focused.current = true;
          event.currentTarget.select();
          onFocus?.(event);
        }}
        onBlur={(event) => {
          focused.current = false;
          setText(percentText(value));
          onBlur?.(event);
        }}
      />
      <span class="input-unit" aria-hidden="true">
        %
      </span>
    </span>
  );
}
