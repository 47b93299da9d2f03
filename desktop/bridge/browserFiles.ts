import { toDonationFile } from './decode';
import type { DonationFile } from './platform';

/** Reads picked or dropped files into memory, keeping their order. */
export function readBrowserFiles(files: readonly File[]): Promise<DonationFile[]> {
  return Promise.all(files.map(async (file) => toDonationFile(file.name, new Uint8Array(await file.arrayBuffer()))));
}
