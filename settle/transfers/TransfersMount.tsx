// The transfer list with the broadcaster detail it opens, as the overview
// shows them until the overview mounts them itself.

import { useState } from 'preact/hooks';
import type { SettlementController } from '../controller/controller';
import { BjDetailSheet } from '../detail/BjDetailSheet';
import { TransferList } from './TransferList';

export function TransfersMount({ controller }: { controller: SettlementController }) {
  const [detail, setDetail] = useState<string | null>(null);
  return (
    <>
      <TransferList controller={controller} onOpenBroadcaster={setDetail} />
      <BjDetailSheet controller={controller} name={detail} onClose={() => setDetail(null)} />
    </>
  );
}
