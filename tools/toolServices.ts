// What the free tools take from the window: the account-scoped storage (the
// remembered issuer and the season plan live there, for the signed-in member
// only) and the platform bridge that saves their files. The shell provides
// them once; a page without the shell (a test page) gets in-memory storage
// and the page's own bridge.

import { getBridge } from '../desktop/bridge/bridge';
import type { FileTypeDescriptor, PlatformBridge } from '../desktop/bridge/platform';
import type { AccountStorage } from '../workspace/store/accountStorage';

export interface ToolServices {
  accounts: AccountStorage | null;
  bridge: Pick<PlatformBridge, 'saveFile' | 'openExternal'>;
}

let provided: ToolServices | null = null;

export function provideToolServices(services: ToolServices) {
  provided = services;
}

export function toolServices(): ToolServices {
  return (
    provided ?? {
      accounts: null,
      bridge: {
        saveFile: async (name: string, bytes: Uint8Array, type: FileTypeDescriptor) =>
          (await getBridge()).saveFile(name, bytes, type),
        openExternal: async (url: string) => (await getBridge()).openExternal(url),
      },
    }
  );
}
