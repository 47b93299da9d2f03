// The paid progress above the transfer rows. "남은 이체" counts from the
// amount it showed to the new one (at once under reduced motion); the
// sentence read out is the engine's, with the final amount.

import type { TransferProgress } from '../../session/web/session_types';
import { wonText } from '../../workspace/ui';
import { useCountUp } from '../ui/count_up';

function CountingProgress({ progress }: { progress: TransferProgress }) {
  const counting = useCountUp(progress.remainingKrw);
  if (counting === null) return <>{progress.text}</>;
  return (
    <>
      <span aria-hidden="true">
        {progress.beforeRemaining}
        <span class="transfer-remaining">{wonText(counting)}</span>
        {progress.afterRemaining}
      </span>
      <span class="visually-hidden">{progress.text}</span>
    </>
  );
}

export function TransferProgressText({ progress }: { progress: TransferProgress }) {
  return progress.allDone ? <>{progress.text}</> : <CountingProgress progress={progress} />;
}
