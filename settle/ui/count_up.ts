// A won amount counting from the value it showed to the new one over 360 ms,
// easing out with a cubic curve; at once when the system asks for reduced
// motion. The frames in between are only shown; the final text is the
// engine's.

import { useEffect, useRef, useState } from 'preact/hooks';

export const COUNT_MS = 360;

function reducedMotion(): boolean {
  return typeof matchMedia === 'function' && matchMedia('(prefers-reduced-motion: reduce)').matches;
}

/** The value to show now: `null` once the count reached `target` (show the final text then). */
export function useCountUp(target: number): number | null {
  const [shown, setShown] = useState<number | null>(null);
  /** The target the last count went to. */
  const counted = useRef<number | null>(null);
  /** The value of the frame on screen; null while the final text shows. */
  const onScreen = useRef<number | null>(null);
  onScreen.current = shown;
  useEffect(() => {
    // A count under way goes on from where it is.
    const from = onScreen.current ?? counted.current;
    counted.current = target;
    if (from === null || from === target || reducedMotion()) {
      setShown(null);
      return;
    }
    // Timed from the first frame: a frame's time stamp can be earlier than now.
    let start: number | null = null;
    let frame = 0;
    const step = (now: number) => {
      start ??= now;
      const t = Math.min(1, (now - start) / COUNT_MS);
      const eased = 1 - Math.pow(1 - t, 3);
      if (t >= 1) setShown(null);
      else {
        setShown(Math.round(from + (target - from) * eased));
        frame = requestAnimationFrame(step);
      }
    };
    setShown(from);
    frame = requestAnimationFrame(step);
    return () => cancelAnimationFrame(frame);
  }, [target]);
  // Until the count starts, the frame keeps the value it had (no flash of the new one).
  const starting = counted.current !== null && counted.current !== target && !reducedMotion();
  return starting ? (shown ?? counted.current) : shown;
}
