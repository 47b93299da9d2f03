// What every file tool shares: the picked-file record, size text, image kind
// by content, error texts, saving through the platform bridge, and the short
// pause that lets a working state show before heavy work.

import { SAVE_CANCELLED } from '../../desktop/bridge/platform';
import { EngineError } from '../../session/web/client';
import { toolServices } from '../toolServices';

export interface PickedFile {
  id: number;
  name: string;
  size: number;
  bytes: Uint8Array;
  meta: string;
}

let nextId = 1;
export const newFileId = () => nextId++;

/** A failure with the sentence to show as it is. */
export class ConvertError extends Error {
  constructor(message: string) {
    super(message);
    this.name = 'ConvertError';
  }
}

export function sizeText(bytes: number): string {
  if (bytes < 1024) return `${bytes}B`;
  if (bytes < 1024 * 1024) return `${Math.round(bytes / 1024)}KB`;
  return `${(bytes / (1024 * 1024)).toFixed(1)}MB`;
}

export type ImageKind = 'jpg' | 'png' | 'webp';

export const IMAGE_MIME: Record<ImageKind, string> = { jpg: 'image/jpeg', png: 'image/png', webp: 'image/webp' };

export function imgKind(bytes: Uint8Array): ImageKind | null {
  if (bytes[0] === 0xff && bytes[1] === 0xd8 && bytes[2] === 0xff) return 'jpg';
  if (bytes[0] === 0x89 && bytes[1] === 0x50 && bytes[2] === 0x4e && bytes[3] === 0x47) return 'png';
  const ascii = (from: number, to: number) => String.fromCharCode(...bytes.subarray(from, to));
  if (bytes.length >= 12 && ascii(0, 4) === 'RIFF' && ascii(8, 12) === 'WEBP') return 'webp';
  return null;
}

/** The sentence for a failed file: a tool's own, the engine's, else the general one. */
export function errMsg(name: string, error: unknown, pdf = false): string {
  if (error instanceof ConvertError) return error.message;
  if (error instanceof EngineError && !error.internal) return error.message;
  return pdf
    ? '처리하지 못했어요. 파일을 확인하고 다시 시도해 주세요.'
    : `「${name}」 파일을 처리하지 못했어요. 파일을 확인하고 다시 시도해 주세요.`;
}

/** The file name without its extension, "파일" when nothing is left. */
export function baseName(name: string): string {
  const dot = name.lastIndexOf('.');
  const base = dot >= 0 ? name.slice(0, dot) : name;
  return base || '파일';
}

export async function readPicked(file: File): Promise<PickedFile> {
  return {
    id: newFileId(),
    name: file.name,
    size: file.size,
    bytes: new Uint8Array(await file.arrayBuffer()),
    meta: '',
  };
}

/** A copy of the bytes to hand to the engine (the worker takes what it is given). */
export const copyOf = (bytes: Uint8Array) => bytes.slice();

const TYPES: Record<string, { name: string; mime: string }> = {
  pdf: { name: 'PDF', mime: 'application/pdf' },
  zip: { name: 'ZIP', mime: 'application/zip' },
  xlsx: { name: '엑셀', mime: 'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet' },
  csv: { name: 'CSV', mime: 'text/csv' },
  tsv: { name: 'TSV', mime: 'text/tab-separated-values' },
  txt: { name: '텍스트', mime: 'text/plain' },
  jpg: { name: 'JPG 이미지', mime: 'image/jpeg' },
  png: { name: 'PNG 이미지', mime: 'image/png' },
  webp: { name: 'WebP 이미지', mime: 'image/webp' },
};

/** Saves through the platform bridge (a download in the browser, the save dialog on the desktop). */
export async function saveResult(name: string, bytes: Uint8Array): Promise<boolean> {
  const extension = name.slice(name.lastIndexOf('.') + 1).toLowerCase();
  const type = TYPES[extension] ?? { name: '파일', mime: 'application/octet-stream' };
  return toolServices().bridge.saveFile(name, bytes, { name: type.name, extensions: [extension], mime: type.mime });
}

/** Lets the working state paint before heavy work starts. */
export const pauseForPaint = () => new Promise((resolve) => setTimeout(resolve, 30));

/** The tool's message when the user closed the save dialog. */
export { SAVE_CANCELLED };
