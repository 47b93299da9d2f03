// The "고급 분석" tab: seasons compared, company costs, this file's donations.

import type { SettlementController } from '../controller/controller';

export function AnalysisTab(_props: { controller: SettlementController }) {
  return null;
}
