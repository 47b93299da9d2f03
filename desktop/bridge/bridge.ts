// One bridge per page load; the desktop implementation is loaded only when
// the host's IPC object is there.

import { createBrowserBridge } from './browserBridge';
import { hostIpc } from './detect';
import type { PlatformBridge } from './platform';

let chosen: Promise<PlatformBridge> | null = null;

export function getBridge(): Promise<PlatformBridge> {
  if (!chosen) {
    const ipc = hostIpc();
    chosen = ipc
      ? import('./desktopBridge').then((m) => m.createDesktopBridge(ipc, navigator.userAgent))
      : Promise.resolve(createBrowserBridge());
    chosen.catch(() => {
      chosen = null;
    });
  }
  return chosen;
}
