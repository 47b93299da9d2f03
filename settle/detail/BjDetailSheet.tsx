// One broadcaster's calculation, with its editors, in a sheet.

import type { SettlementController } from '../controller/controller';

export interface BjDetailSheetProps {
  controller: SettlementController;
  /** The settlement row's name; null keeps the sheet closed. */
  name: string | null;
  onClose(): void;
}

export function BjDetailSheet(_props: BjDetailSheetProps) {
  return null;
}
