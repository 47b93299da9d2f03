// Rows of the long lists (300 broadcasters, their transfers): a row out of
// view takes a new answer a few frames later, so that the rows in view are
// drawn in the frame the answer arrives in. Every row is in the page (Tab,
// find and screen readers reach them); one out of view is brought up to
// date as soon as it nears the view, and all of them soon after, a few
// dozen a frame. "Out of view" is the browser's own: the row's
// `content-visibility: auto` skips it (a row without it is always drawn).

import { Component, createElement, type FunctionComponent } from 'preact';

const ROWS_PER_FRAME = 40;
const SKIP_EVENT = 'contentvisibilityautostatechange';

interface Deferrable {
  stale: boolean;
  inView: boolean;
  forceUpdate(): void;
}

const stale = new Set<Deferrable>();
let flushing = false;

function redraw(row: Deferrable) {
  stale.delete(row);
  row.stale = false;
  row.forceUpdate();
}

// While the page is idle (else after the next frame), the next stale rows.
const whenIdle: (work: (deadline?: IdleDeadline) => void) => void =
  typeof requestIdleCallback === 'function'
    ? (work) => void requestIdleCallback(work, { timeout: 500 })
    : (work) => void requestAnimationFrame(() => setTimeout(work));

function scheduleFlush() {
  if (flushing) return;
  flushing = true;
  whenIdle((deadline) => {
    flushing = false;
    let left = ROWS_PER_FRAME;
    for (const row of stale) {
      if (left-- === 0 || (deadline && !deadline.didTimeout && deadline.timeRemaining() < 1)) break;
      redraw(row);
    }
    if (stale.size > 0) scheduleFlush();
  });
}

/** What a deferred row puts on its outermost element. */
export interface DeferredRowProps {
  rowRef?: (element: HTMLElement | null) => void;
}

/**
 * A row component that redraws only when `same` says its props differ, and,
 * while out of view, a few frames later. The row puts `rowRef` on its
 * outermost element.
 */
export function deferredRow<P extends object>(
  Row: FunctionComponent<P & DeferredRowProps>,
  same: (before: P, after: P) => boolean,
) {
  class DeferredRow extends Component<P> implements Deferrable {
    stale = false;
    // Until the browser first says otherwise (and always without containment).
    inView = true;
    element: Element | null = null;

    shouldComponentUpdate(next: P): boolean {
      if (same(this.props as P, next)) return false;
      if (this.inView) return true;
      this.stale = true;
      stale.add(this);
      scheduleFlush();
      return false;
    }

    // The browser tells when it stops or starts skipping the row.
    onSkip = (event: Event) => {
      this.inView = !(event as Event & { skipped: boolean }).skipped;
      if (this.inView && this.stale) redraw(this);
    };

    rowRef = (element: HTMLElement | null) => {
      if (element === this.element) return;
      this.element?.removeEventListener(SKIP_EVENT, this.onSkip);
      this.element = element;
      element?.addEventListener(SKIP_EVENT, this.onSkip);
    };

    componentWillUnmount() {
      stale.delete(this);
      this.rowRef(null);
    }

    render(props: P) {
      if (this.stale) {
        stale.delete(this);
        this.stale = false;
      }
      return createElement(Row, { ...props, rowRef: this.rowRef });
    }
  }
  (DeferredRow as unknown as { displayName: string }).displayName = `Deferred(${Row.name || 'Row'})`;
  return DeferredRow as unknown as FunctionComponent<P>;
}
