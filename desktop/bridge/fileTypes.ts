import type { FileTypeDescriptor } from './platform';

export const WEB_PAGE_FILE: FileTypeDescriptor = { name: '웹 페이지', extensions: ['html'], mime: 'text/html' };

export const WORKBOOK_FILE: FileTypeDescriptor = {
  name: '엑셀',
  extensions: ['xlsx'],
  mime: 'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet',
};

export const CALENDAR_FILE: FileTypeDescriptor = { name: '캘린더 일정', extensions: ['ics'], mime: 'text/calendar' };

export const ZIP_FILE: FileTypeDescriptor = { name: 'ZIP', extensions: ['zip'], mime: 'application/zip' };

export const TEXT_FILE: FileTypeDescriptor = { name: '텍스트', extensions: ['txt'], mime: 'text/plain' };
