// A text input that keeps what is typed while it has focus: the stored value
// comes back from the engine after each change, possibly cleaned, and must
// not move the caret or undo what is being typed.

import { useEffect, useRef, useState } from 'preact/hooks';

interface InputAttributes {
  id?: string;
  placeholder?: string;
  disabled?: boolean;
  'aria-label'?: string;
  'aria-describedby'?: string;
}

export interface TextFieldProps extends InputAttributes {
  value: string;
  onChange: (text: string) => void;
  class?: string;
  maxLength?: number;
  list?: string;
  autoFocus?: boolean;
  onEnter?: () => void;
}

/** A text input that keeps what is typed while it has focus, whatever the engine answers meanwhile. */
export function TextField({ value, onChange, class: extra, onEnter, autoFocus, ...rest }: TextFieldProps) {
  const [text, setText] = useState(value);
  const focused = useRef(false);
  const ref = useRef<HTMLInputElement>(null);
  useEffect(() => {
    if (!focused.current) setText(value);
  }, [value]);
  useEffect(() => {
    if (autoFocus) ref.current?.focus();
  }, []);
  return (
    <input
      {...rest}
      type="text"
      ref={ref}
      class={`input ${extra ?? ''}`}
      value={text}
      onFocus={() => (focused.current = true)}
      onBlur={() => {
        focused.current = false;
        setText(value);
      }}
      onKeyDown={(e) => {
        if (e.key === 'Enter' && !e.isComposing && onEnter) onEnter();
      }}
      onInput={(e) => {
        setText(e.currentTarget.value);
        onChange(e.currentTarget.value);
      }}
    />
  );
}
