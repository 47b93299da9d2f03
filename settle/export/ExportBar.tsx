// The export bar: what the package holds, "엑셀 받기", its progress and cancel.

import type { SettlementController } from '../controller/controller';

export function ExportBar(_props: { controller: SettlementController }) {
  return null;
}
