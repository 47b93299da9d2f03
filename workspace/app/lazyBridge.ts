// A bridge object available at once: each operation waits for the chosen
// implementation (the desktop one is a separate chunk loaded on first use).

import { getBridge } from '../../desktop/bridge/bridge';
import { bridgeKind } from '../../desktop/bridge/detect';
import type { PlatformBridge } from '../../desktop/bridge/platform';

export function lazyBridge(): PlatformBridge {
  const bridge: PlatformBridge = {
    kind: bridgeKind(),
    openFiles: async () => (await getBridge()).openFiles(),
    saveZip: async (name, bytes) => (await getBridge()).saveZip(name, bytes),
    saveFile: async (name, bytes, type) => (await getBridge()).saveFile(name, bytes, type),
    openExternal: async (url) => (await getBridge()).openExternal(url),
  };
  if (bridge.kind === 'desktop' && navigator.userAgent.includes('Mac')) {
    bridge.transcribe = async (audio, extension) => (await getBridge()).transcribe!(audio, extension);
    bridge.sttCheck = async () => (await getBridge()).sttCheck!();
    bridge.sttCancel = async () => (await getBridge()).sttCancel!();
  }
  return bridge;
}
