// An icon per tool, beside its name on every card (decoration only).

import {
  BadgeCheck,
  Calculator,
  Calendar,
  FileSpreadsheet,
  FileText,
  Files,
  HandCoins,
  Image,
  Landmark,
  Languages,
  Percent,
  Receipt,
  Scissors,
  Sheet,
  Split,
  Target,
  Type,
  Users,
} from 'lucide-preact';
import type { IconComponent } from '../../workspace/ui/icons';
import type { Tool } from '../registry';

const ICONS: Record<string, IconComponent> = {
  'bj-season': Calculator,
  'bj-net': HandCoins,
  'bj-target': Target,
  'bj-split': Split,
  'bj-slip': Receipt,
  'tax-33': Percent,
  'pdf-merge': Files,
  'pdf-split': Scissors,
  'img-to-pdf': FileText,
  'xlsx-csv': Sheet,
  'csv-fix': Languages,
  'xlsx-merge': FileSpreadsheet,
  'img-resize': Image,
  'krw-hangul': Languages,
  'char-count': Type,
  bizno: BadgeCheck,
  'date-calc': Calendar,
  'tax-batch': Users,
  'bulk-transfer': Landmark,
  quote: Receipt,
};

export function toolIcon(tool: Tool): IconComponent {
  return ICONS[tool.id] ?? Calculator;
}
