// The transfer list with the broadcaster detail it opens, as the overview
// shows them until the overview mounts them itself.

import { useMemo, useState } from 'preact/hooks';
import type { SettlementController } from '../controller/controller';
import { BjDetailSheet } from '../detail/BjDetailSheet';
import { TransferList } from './TransferList';

export function TransfersMount({ controller }: { controller: SettlementController }) {
  const [detail, setDetail] = useState<string | null>(null);
  // Opening the sheet leaves the list as it is.
  const list = useMemo(() => <TransferList controller={controller} onOpenBroadcaster={setDetail} />, [controller]);
  return (
    <>
      {list}
      <BjDetailSheet controller={controller} name={detail} onClose={() => setDetail(null)} />
    </>
  );
}
