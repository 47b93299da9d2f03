// One line of status in one of the four tones used the same way everywhere:
// busy (blue), ok (green), muted (grey), bad (red).

import type { ComponentChildren } from 'preact';
import { AlertCircle, CircleCheck, Info, Loader } from './icons';

export type Tone = 'busy' | 'ok' | 'muted' | 'bad';

const ICONS = { busy: Loader, ok: CircleCheck, muted: Info, bad: AlertCircle } as const;

export interface StatusLineProps {
  tone: Tone;
  children?: ComponentChildren;
  class?: string;
}

export function StatusLine({ tone, children, class: extra }: StatusLineProps) {
  const Icon = ICONS[tone];
  return (
    <p class={`status-line status-${tone}${extra ? ` ${extra}` : ''}`} role={tone === 'bad' ? 'alert' : 'status'}>
      <Icon aria-hidden="true" />
      <span>{children}</span>
    </p>
  );
}
