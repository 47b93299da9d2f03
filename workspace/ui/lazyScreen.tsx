// A screen whose code is fetched the first time it is shown (or earlier,
// with `preload`), so that the first paint of /app carries only what /app
// shows. A chunk that cannot be fetched throws while drawing, which the
// crash screen ("다시 그리기") catches; drawing again fetches it again.

import type { ComponentType, FunctionComponent } from 'preact';
import { useRef, useState } from 'preact/hooks';

export interface LazyScreen<P> extends FunctionComponent<P> {
  /** Starts fetching the code now; resolves once it is there. */
  preload(): Promise<void>;
}

export function lazyScreen<P extends object>(load: () => Promise<ComponentType<P>>): LazyScreen<P> {
  let loaded: ComponentType<P> | null = null;
  let loading: Promise<void> | null = null;
  let failure: unknown = null;
  const preload = () =>
    (loading ??= load().then(
      (component) => {
        loaded = component;
      },
      (error: unknown) => {
        failure = error;
        loading = null;
      },
    ));
  function Lazy(props: P) {
    const [, redraw] = useState(0);
    // Asked for while drawing, not in an effect: effects wait for a frame,
    // and the code should be on its way at once.
    const asked = useRef(false);
    if (failure && !loaded) {
      const error = failure;
      failure = null;
      throw error;
    }
    if (!loaded) {
      if (!asked.current) {
        asked.current = true;
        void preload().then(() => redraw((n) => n + 1));
      }
      return null;
    }
    const Component = loaded;
    return <Component {...props} />;
  }
  return Object.assign(Lazy, { preload });
}
