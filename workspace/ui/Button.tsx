// Buttons of every screen. Each view has at most one `primary`; the rest are
// secondary, outline or ghost. An icon never stands alone without a text or
// an accessible name.

import type { ButtonHTMLAttributes, ComponentChildren } from 'preact';
import type { IconComponent } from './icons';

export type ButtonVariant = 'primary' | 'secondary' | 'outline' | 'ghost' | 'danger';

export type ButtonProps = Omit<ButtonHTMLAttributes<HTMLButtonElement>, 'icon' | 'size'> & {
  variant?: ButtonVariant;
  size?: 'small' | 'normal' | 'large';
  icon?: IconComponent;
  children?: ComponentChildren;
};

export function buttonClass(
  variant: ButtonVariant = 'secondary',
  size: ButtonProps['size'] = 'normal',
  extra = '',
): string {
  return ['btn', `btn-${variant}`, size === 'normal' ? '' : `btn-${size}`, extra].filter(Boolean).join(' ');
}

export function Button({
  variant = 'secondary',
  size = 'normal',
  icon: Icon,
  children,
  class: extra,
  type,
  ...rest
}: ButtonProps) {
  return (
    <button
      type={type ?? 'button'}
      class={buttonClass(variant, size, typeof extra === 'string' ? extra : '')}
      {...rest}
    >
      {Icon && <Icon aria-hidden="true" />}
      {children}
    </button>
  );
}
