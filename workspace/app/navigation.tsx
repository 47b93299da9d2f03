// Moving between screens without reloading: history entries, the "mo:route"
// event every route listener hears, scrolling, and focus after back/forward.

import type { AnchorHTMLAttributes } from 'preact';
import { useEffect, useState } from 'preact/hooks';

export const ROUTE_EVENT = 'mo:route';

export interface Place {
  pathname: string;
  search: string;
  hash: string;
  /** True when the change came from the browser's back/forward. */
  popped: boolean;
}

function currentPlace(popped: boolean): Place {
  return { pathname: location.pathname, search: location.search, hash: location.hash, popped };
}

function scrollToFragmentOrTop(hash: string) {
  const target = hash.length > 1 ? document.getElementById(decodeURIComponent(hash.slice(1))) : null;
  if (target) target.scrollIntoView();
  else window.scrollTo(0, 0);
}

/** Push (or replace) a history entry unless the address is unchanged, then tell every listener. */
export function navigate(path: string, replace = false) {
  const next = new URL(path, location.href);
  const same = next.pathname === location.pathname && next.search === location.search && next.hash === location.hash;
  if (!same) {
    if (replace) history.replaceState(history.state, '', next.href);
    else history.pushState(null, '', next.href);
  }
  window.dispatchEvent(new CustomEvent(ROUTE_EVENT));
  scrollToFragmentOrTop(next.hash);
}

/** The address, kept current through pushes, replacements and back/forward. */
export function usePlace(): Place {
  const [place, setPlace] = useState(() => currentPlace(false));
  useEffect(() => {
    const onRoute = () => setPlace(currentPlace(false));
    const onPop = () => setPlace(currentPlace(true));
    window.addEventListener(ROUTE_EVENT, onRoute);
    window.addEventListener('popstate', onPop);
    return () => {
      window.removeEventListener(ROUTE_EVENT, onRoute);
      window.removeEventListener('popstate', onPop);
    };
  }, []);
  return place;
}

/** Plain left clicks (no modifier keys) navigate in the page; others are left to the browser. */
export function onLinkClick(event: MouseEvent, href: string) {
  if (event.defaultPrevented || event.button !== 0 || event.metaKey || event.ctrlKey || event.shiftKey || event.altKey)
    return;
  event.preventDefault();
  navigate(href);
}

export type LinkProps = AnchorHTMLAttributes<HTMLAnchorElement> & { href: string };

export function Link({ href, onClick, ...rest }: LinkProps) {
  return (
    <a
      href={href}
      {...rest}
      onClick={(event) => {
        if (typeof onClick === 'function') onClick(event);
        onLinkClick(event, href);
      }}
    />
  );
}

/** After back/forward, the new view's heading takes the focus (a view still starting gets a few frames). */
export function focusViewHeading(framesLeft = 30) {
  const heading = document.querySelector<HTMLElement>('[data-view-heading]');
  if (heading) heading.focus({ preventScroll: true });
  else if (framesLeft > 0) requestAnimationFrame(() => focusViewHeading(framesLeft - 1));
}
