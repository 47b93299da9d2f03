// The browser kind: a hidden file input to open, a download (or the share
// sheet in an installed app on Apple touch devices) to save.

import { readBrowserFiles } from './browserFiles';
import { downloadBlob } from './download';
import { externalUrl } from './externalUrl';
import { ZIP_FILE } from './fileTypes';
import { waitForShareConfirmation } from './pendingShare';
import type { DonationFile, FileTypeDescriptor, PlatformBridge, SaveBytes } from './platform';
import { isAppleTouchDevice, runsAsInstalledApp, shareFile } from './shareSheet';

export const OPEN_ACCEPT = '.csv,.txt,.xlsx';

function openFiles(): Promise<DonationFile[] | null> {
  return new Promise((resolve, reject) => {
    const input = document.createElement('input');
    input.type = 'file';
    input.accept = OPEN_ACCEPT;
    input.multiple = true;
    input.style.display = 'none';
    input.addEventListener('change', () => {
      input.remove();
      const files = Array.from(input.files ?? []);
      if (files.length === 0) resolve(null);
      else readBrowserFiles(files).then(resolve, reject);
    });
    input.addEventListener('cancel', () => {
      input.remove();
      resolve(null);
    });
    document.body.append(input);
    input.click();
  });
}

/** A Blob of the type's MIME; a Blob handed in is relabelled, never copied. */
function blobOf(bytes: SaveBytes, mime: string): Blob {
  if (bytes instanceof Blob) return bytes.type === mime ? bytes : bytes.slice(0, bytes.size, mime);
  return new Blob([bytes as Uint8Array<ArrayBuffer>], { type: mime });
}

async function saveFile(defaultName: string, bytes: SaveBytes, type: FileTypeDescriptor): Promise<boolean> {
  const blob = blobOf(bytes, type.mime);
  if (isAppleTouchDevice() && runsAsInstalledApp()) {
    const file = new File([blob], defaultName, { type: type.mime });
    const answer = await shareFile(file);
    if (answer === 'later') return waitForShareConfirmation(file);
    if (answer !== undefined) return answer;
  }
  downloadBlob(defaultName, blob);
  return true;
}

export function createBrowserBridge(): PlatformBridge {
  return {
    kind: 'browser',
    openFiles,
    saveFile,
    saveZip: (defaultName, bytes) => saveFile(defaultName, bytes, ZIP_FILE),
    async openExternal(url) {
      const target = externalUrl(url);
      if (target) window.open(target, '_blank', 'noopener');
    },
  };
}
