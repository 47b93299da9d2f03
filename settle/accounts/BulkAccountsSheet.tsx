// "계좌 한 번에 넣기": pasted account rows matched to this season's recipients.

import type { SettlementController } from '../controller/controller';

export interface BulkAccountsSheetProps {
  controller: SettlementController;
  open: boolean;
  onClose(): void;
}

export function BulkAccountsSheet(_props: BulkAccountsSheetProps) {
  return null;
}
