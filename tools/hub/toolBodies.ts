// The tools that are built, each loaded only when its page opens.

import type { FunctionComponent } from 'preact';

type BodyModule = { default: FunctionComponent };

export const toolBodies: Record<string, () => Promise<BodyModule>> = {
  'bj-net': () => import('../creator/BjNet'),
  'bj-target': () => import('../creator/BjTarget'),
  'bj-split': () => import('../creator/BjSplit'),
  'tax-33': () => import('../creator/TaxCalc'),
  'bj-season': () => import('../creator/BjSeason'),
  'bj-slip': () => import('../office/PaymentSlip'),
  'krw-hangul': () => import('../office/KrwHangul'),
  'char-count': () => import('../office/CharCount'),
  bizno: () => import('../office/Bizno'),
  'date-calc': () => import('../office/DateCalc'),
  'tax-batch': () => import('../office/TaxBatch'),
  'bulk-transfer': () => import('../office/BulkTransfer'),
  quote: () => import('../office/Quote'),
};
