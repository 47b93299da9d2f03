// The one icon set of the product (Lucide). Icons are decoration: each sits
// beside a text label or inside a control that has an accessible name.

import type { FunctionComponent } from 'preact';

export type IconComponent = FunctionComponent<Record<string, unknown>>;

export {
  AlertCircle,
  Bot,
  Check,
  ChevronDown,
  ChevronLeft,
  ChevronRight,
  CircleCheck,
  Download,
  FileText,
  FolderOpen,
  Info,
  Layers,
  Loader,
  Lock,
  Pause,
  Pencil,
  Play,
  Plus,
  RefreshCw,
  Trash2,
  Upload,
  WifiOff,
  X,
} from 'lucide-preact';
