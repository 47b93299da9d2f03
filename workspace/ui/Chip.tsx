// Choice chips and on/off toggles. Both are buttons, so Space and Enter work
// as they do on any button; the state is exposed as pressed / checked.

import type { ComponentChildren } from 'preact';
import type { IconComponent } from './icons';

export interface ChipProps {
  selected: boolean;
  onSelect: () => void;
  children: ComponentChildren;
  /** Needed when the visible text alone would not say what the chip does. */
  label?: string;
  icon?: IconComponent;
  disabled?: boolean;
}

export function Chip({ selected, onSelect, children, label, icon: Icon, disabled }: ChipProps) {
  return (
    <button
      type="button"
      class="chip"
      aria-pressed={selected}
      aria-label={label}
      disabled={disabled}
      onClick={onSelect}
    >
      {Icon && <Icon aria-hidden="true" />}
      {children}
    </button>
  );
}

export interface ChipGroupProps<T extends string> {
  /** The group's accessible name, e.g. the question it answers. */
  label: string;
  options: readonly { value: T; text: string; label?: string }[];
  value: T | null;
  onChange: (value: T) => void;
}

/** One choice among several chips. */
export function ChipGroup<T extends string>({ label, options, value, onChange }: ChipGroupProps<T>) {
  return (
    <div class="chip-row" role="group" aria-label={label}>
      {options.map((option) => (
        <Chip
          key={option.value}
          selected={option.value === value}
          label={option.label}
          onSelect={() => onChange(option.value)}
        >
          {option.text}
        </Chip>
      ))}
    </div>
  );
}

export interface ToggleProps {
  checked: boolean;
  onChange: (checked: boolean) => void;
  children: ComponentChildren;
  disabled?: boolean;
}

export function Toggle({ checked, onChange, children, disabled }: ToggleProps) {
  return (
    <button
      type="button"
      role="switch"
      class="toggle"
      aria-checked={checked}
      disabled={disabled}
      onClick={() => onChange(!checked)}
    >
      <span class="toggle-track" aria-hidden="true" />
      <span>{children}</span>
    </button>
  );
}
