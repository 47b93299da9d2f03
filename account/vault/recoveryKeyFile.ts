// The recovery key saved as a text file through the platform bridge.

import { TEXT_FILE } from '../../desktop/bridge/fileTypes';
import { SAVE_CANCELLED, type PlatformBridge } from '../../desktop/bridge/platform';

export const RECOVERY_KEY_FILE = '모아셈_복구키.txt';

/** Saves the recovery key as a text file; answers the line to show. */
export async function saveRecoveryKeyFile(bridge: PlatformBridge, key: string): Promise<string> {
  try {
    const saved = await bridge.saveFile(
      RECOVERY_KEY_FILE,
      new TextEncoder().encode(`모아셈 복구 키\n${key}\n`),
      TEXT_FILE,
    );
    return saved ? '복구 키 파일을 저장했어요' : SAVE_CANCELLED;
  } catch (error) {
    return `파일로 저장하지 못했어요. 원래 오류: ${error instanceof Error ? error.message : String(error)}`;
  }
}
