import type { FileTypeDescriptor } from '../../desktop/bridge/platform';

export { WORKBOOK_FILE } from '../../desktop/bridge/fileTypes';

export const CSV_FILE: FileTypeDescriptor = { name: 'CSV', extensions: ['csv'], mime: 'text/csv;charset=utf-8' };
