// The controls of the settlement screen: the shared UI kit.

export {
  Button,
  Chip,
  ChipGroup,
  Dialog,
  MoneyInput,
  PercentInput,
  Sheet,
  StatusLine,
  TextField,
  Toggle,
  VirtualTable,
} from '../../workspace/ui';
export type { Column, TextFieldProps } from '../../workspace/ui';
