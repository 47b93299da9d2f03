// The calculators' controller: every change of the inputs asks the engine
// (in its worker) again; an answer that arrives after a newer question is
// dropped, so the result always matches what is typed.

import { useLayoutEffect, useRef, useState } from 'preact/hooks';
import { engineClient, type EngineOperations } from '../../session/web/client';

type CalculatorOp = 'calculateNet' | 'calculateTarget' | 'calculateSplit' | 'calculateTax';

export function useCalculation<N extends CalculatorOp>(op: N, args: EngineOperations[N]['args']) {
  const [answer, setAnswer] = useState<EngineOperations[N]['answer'] | null>(null);
  const [failed, setFailed] = useState(false);
  const asked = useRef(0);
  const key = JSON.stringify(args);
  // Asked as soon as the change is rendered, not after the next frame as an
  // effect would be: the answer then lands within the frame of the keystroke.
  useLayoutEffect(() => {
    const ticket = ++asked.current;
    engineClient()
      .call(op, args)
      .then((next) => {
        if (ticket !== asked.current) return;
        setAnswer(next);
        setFailed(false);
      })
      .catch(() => {
        if (ticket === asked.current) setFailed(true);
      });
  }, [op, key]);
  return { answer, failed };
}
