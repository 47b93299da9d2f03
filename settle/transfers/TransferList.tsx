// The transfer list of the overview: one row per recipient with its marks.

import type { SettlementController } from '../controller/controller';

export function TransferList(_props: { controller: SettlementController }) {
  return null;
}
