// The desktop kind: native dialogs and whole-file reads and writes through
// the host's IPC, speech commands on macOS only.

import type { HostIpc } from './detect';
import { baseName, pickedFileUrl } from './fileNames';
import { externalUrl } from './externalUrl';
import { ZIP_FILE } from './fileTypes';
import { writeBlob } from './saveRoute';
import type { DonationFile, FileTypeDescriptor, PlatformBridge, SaveBytes } from './platform';

const OPEN_TITLE = '후원 파일 선택 (CSV · 위플랩 엑셀, 여러 회차 가능)';
const OPEN_FILTER = { name: 'CSV · 엑셀', extensions: ['csv', 'txt', 'xlsx'] };
const SAVE_ZIP_TITLE = '정산 ZIP 저장';

function pickedPaths(answer: unknown): string[] | null {
  const paths = typeof answer === 'string' ? [answer] : Array.isArray(answer) ? answer.map(String) : [];
  return paths.length > 0 ? paths : null;
}

export function createDesktopBridge(ipc: HostIpc, userAgent: string): PlatformBridge {
  // The host streams the picked file as the body of an app-scheme response:
  // its bytes arrive as they are, never as Base64 inside a JSON message.
  async function readFile(path: string): Promise<DonationFile> {
    const response = await fetch(pickedFileUrl(path));
    if (!response.ok) throw await response.text();
    return { name: baseName(path), bytes: new Uint8Array(await response.arrayBuffer()) };
  }

  async function saveWithDialog(
    defaultName: string,
    bytes: SaveBytes,
    title: string,
    filter: { name: string; extensions: string[] },
  ): Promise<boolean> {
    const path = await ipc.invoke('dialog_save', { title, defaultPath: defaultName, filters: [filter] });
    if (typeof path !== 'string' || path === '') return false;
    // A Blob (the export ZIP) goes as a request body from a worker; small byte arrays through the IPC.
    if (bytes instanceof Blob) await writeBlob(path, bytes);
    else await ipc.invoke('fs_write_file', { path }, { body: bytes });
    return true;
  }

  const bridge: PlatformBridge = {
    kind: 'desktop',
    async openFiles() {
      const answer = await ipc.invoke('dialog_open', {
        title: OPEN_TITLE,
        multiple: true,
        directory: false,
        filters: [OPEN_FILTER],
      });
      const paths = pickedPaths(answer);
      return paths ? Promise.all(paths.map(readFile)) : null;
    },
    saveZip(defaultName, bytes) {
      return saveWithDialog(defaultName, bytes, SAVE_ZIP_TITLE, {
        name: ZIP_FILE.name,
        extensions: ZIP_FILE.extensions,
      });
    },
    saveFile(defaultName, bytes, type: FileTypeDescriptor) {
      return saveWithDialog(defaultName, bytes, `${type.name} 저장`, { name: type.name, extensions: type.extensions });
    },
    async openExternal(url) {
      const target = externalUrl(url);
      if (target) await ipc.invoke('open_url', { url: target });
    },
  };

  if (userAgent.includes('Mac')) {
    bridge.transcribe = async (audio, extension) =>
      String(await ipc.invoke('stt_file', audio, { headers: { 'x-ext': extension } }));
    bridge.sttCheck = async () => {
      await ipc.invoke('stt_check');
    };
    bridge.sttCancel = async () => {
      await ipc.invoke('stt_cancel');
    };
  }
  return bridge;
}
