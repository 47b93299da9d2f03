// A sheet slides in from the side, a dialog pops up in the middle; both are
// modal: focus is trapped inside, Escape or the overlay closes them, and the
// focus goes back to the control that opened them.

import type { ComponentChildren } from 'preact';
import { useId, useRef } from 'preact/hooks';
import { useFocusTrap } from './focusTrap';
import { X } from './icons';

export interface SheetProps {
  title: string;
  onClose: () => void;
  children: ComponentChildren;
  /** Accessible name of the close button. */
  closeLabel?: string;
}

export function Sheet({ title, onClose, children, closeLabel = '닫기' }: SheetProps) {
  const root = useRef<HTMLDivElement>(null);
  const titleId = useId();
  useFocusTrap(root, onClose);
  return (
    <>
      <div class="overlay" onClick={onClose} />
      <div ref={root} class="sheet" role="dialog" aria-modal="true" aria-labelledby={titleId} tabIndex={-1}>
        <div class="sheet-head">
          <h2 id={titleId}>{title}</h2>
          <button type="button" class="btn btn-ghost btn-small" aria-label={closeLabel} onClick={onClose}>
            <X aria-hidden="true" />
          </button>
        </div>
        <div class="sheet-body">{children}</div>
      </div>
    </>
  );
}

export interface DialogProps {
  title: string;
  onClose: () => void;
  children?: ComponentChildren;
  actions: ComponentChildren;
  /** "alertdialog" for a question that needs an answer. */
  role?: 'dialog' | 'alertdialog';
}

export function Dialog({ title, onClose, children, actions, role = 'dialog' }: DialogProps) {
  const root = useRef<HTMLDivElement>(null);
  const titleId = useId();
  const bodyId = useId();
  useFocusTrap(root, onClose);
  return (
    <>
      <div class="overlay" onClick={onClose} />
      <div
        ref={root}
        class="dialog"
        role={role}
        aria-modal="true"
        aria-labelledby={titleId}
        aria-describedby={children ? bodyId : undefined}
        tabIndex={-1}
      >
        <div class="dialog-head">
          <h2 id={titleId}>{title}</h2>
        </div>
        {children && (
          <div id={bodyId} class="dialog-body">
            {children}
          </div>
        )}
        <div class="dialog-actions">{actions}</div>
      </div>
    </>
  );
}
