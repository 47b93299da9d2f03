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
  'pdf-merge': () => import('../files/PdfMerge'),
  'pdf-split': () => import('../files/PdfSplit'),
  'img-to-pdf': () => import('../files/ImgToPdf'),
  'xlsx-csv': () => import('../files/XlsxCsv'),
  'csv-fix': () => import('../files/CsvFix'),
  'xlsx-merge': () => import('../files/XlsxMerge'),
  'img-resize': () => import('../files/ImgResize'),
};
