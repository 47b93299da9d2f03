// Files the office tools make: the engine builds the bytes, the platform
// bridge saves them (the save dialog on the desktop, a download in a browser).

import { SAVE_CANCELLED } from '../../desktop/bridge/platform';
import { CSV_FILE, WORKBOOK_FILE } from './fileTypes';
import { engineClient, type EngineOperations } from '../../session/web/client';
import { toolServices } from '../toolServices';

export type SaveOutcome = 'saved' | 'cancelled' | 'failed';

type FileOp = 'officeTaxBatchFile' | 'officeBulkTransferFile';

export async function saveEngineFile<N extends FileOp>(op: N, args: EngineOperations[N]['args']): Promise<SaveOutcome> {
  try {
    const { answer, blobs } = await engineClient().callForFiles(op, args);
    const bytes = blobs.map((b) => new Uint8Array(b));
    const type = answer.fileName.endsWith('.csv') ? CSV_FILE : WORKBOOK_FILE;
    const saved = await toolServices().bridge.saveFile(answer.fileName, bytes[0] ?? new Uint8Array(), type);
    return saved ? 'saved' : 'cancelled';
  } catch {
    return 'failed';
  }
}

export const SAVE_FAILED = '엑셀 파일을 만들지 못했어요. 다시 시도해 주세요.';
export { SAVE_CANCELLED };
