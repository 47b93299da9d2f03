import type { DonationFile } from './platform';

/** Reads picked or dropped files into memory as their bytes, keeping their order. */
export function readBrowserFiles(files: readonly File[]): Promise<DonationFile[]> {
  return Promise.all(files.map(async (file) => ({ name: file.name, bytes: new Uint8Array(await file.arrayBuffer()) })));
}
