// Saving one file through the platform bridge, with the three outcomes every
// save ends in: saved, "저장을 취소했어요", or a failure message.

import { getBridge } from '../../desktop/bridge/bridge';
import type { FileTypeDescriptor, PlatformBridge } from '../../desktop/bridge/platform';
import { errorText } from '../controller/failure_text';

export const SAVE_CANCELLED = '저장을 취소했어요';

export type SaveOutcome = { saved: true } | { saved: false; cancelled: boolean; error: string };

export type SaveBridge = Pick<PlatformBridge, 'saveFile'>;

let bridgeSource: () => Promise<SaveBridge> = getBridge;

/** For tests and benchmarks: the bridge saves go through. */
export function useSaveBridge(source: () => Promise<SaveBridge>) {
  bridgeSource = source;
}

export async function saveThroughBridge(
  name: string,
  bytes: Uint8Array,
  type: FileTypeDescriptor,
): Promise<SaveOutcome> {
  try {
    const bridge = await bridgeSource();
    const saved = await bridge.saveFile(name, bytes, type);
    return saved ? { saved: true } : { saved: false, cancelled: true, error: '' };
  } catch (error) {
    return { saved: false, cancelled: false, error: errorText(error) };
  }
}
