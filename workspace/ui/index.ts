// The shared kit every screen builds on. Import './theme.css' once at the
// entry of a page.

export { Button, buttonClass } from './Button';
export type { ButtonProps, ButtonVariant } from './Button';
export { Chip, ChipGroup, Toggle } from './Chip';
export { Dialog, Sheet } from './Sheet';
export { useFocusTrap } from './focusTrap';
export { MoneyInput, PercentInput } from './MoneyInput';
export { StatusLine } from './StatusLine';
export { TextField } from './TextField';
export type { TextFieldProps } from './TextField';
export type { Tone } from './StatusLine';
export { VirtualTable, visibleRange } from './VirtualTable';
export type { Column } from './VirtualTable';
export { Won, wonText } from './Won';
export * from './icons';
export * from './numberFields';
