// The office tools' controller: every change of the inputs asks the engine
// (in its worker) again; an answer that arrives after a newer question is
// dropped, so what is shown always matches what is typed.

import { useLayoutEffect, useRef, useState } from 'preact/hooks';
import { engineClient, type EngineOperationName, type EngineOperations } from '../../session/web/client';

export function useEngineAnswer<N extends EngineOperationName>(op: N, args: EngineOperations[N]['args'] | null) {
  const [answer, setAnswer] = useState<EngineOperations[N]['answer'] | null>(null);
  // The arguments (as JSON) the shown answer belongs to.
  const [answeredKey, setAnsweredKey] = useState<string | null>(null);
  const [failed, setFailed] = useState(false);
  const asked = useRef(0);
  const key = args === null ? null : JSON.stringify(args);
  // Asked as soon as the change is rendered, not after the next frame as an
  // effect would be: the answer then lands within the frame of the keystroke.
  useLayoutEffect(() => {
    const ticket = ++asked.current;
    if (args === null) {
      setAnswer(null);
      setAnsweredKey(null);
      return;
    }
    engineClient()
      .call(op, args)
      .then((next) => {
        if (ticket !== asked.current) return;
        setAnswer(next);
        setAnsweredKey(key);
        setFailed(false);
      })
      .catch(() => {
        if (ticket === asked.current) setFailed(true);
      });
  }, [op, key]);
  return { answer, failed, current: answeredKey === key };
}

/** Today's local date as YYYY-MM-DD (the engine never reads a clock). */
export function localToday(): string {
  const now = new Date();
  const pad = (n: number) => String(n).padStart(2, '0');
  return `${now.getFullYear()}-${pad(now.getMonth() + 1)}-${pad(now.getDate())}`;
}
