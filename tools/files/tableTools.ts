// The table tools' controller: the only code of these screens that calls the
// engine. Every file goes to the worker as a copy of its bytes, and the files
// the engine makes come back as bytes.

import { engineClient, type EngineOperations } from '../../session/web/client';
import type { PickedFile } from './fileKit';

type ToolFileAnswer = EngineOperations['readToolFile']['answer'];
type Purpose = EngineOperations['readToolFile']['args']['purpose'];

export type ReadTable = ToolFileAnswer;

export const readToolFile = (file: PickedFile, purpose: Purpose): Promise<ReadTable> =>
  engineClient().call('readToolFile', { name: file.name, purpose }, [file.bytes.slice()]);

export interface MadeFile {
  fileName: string;
  count: number;
  bytes: Uint8Array;
}

async function made(
  op: 'csvToWorkbook' | 'workbookToCsv' | 'repairCsv',
  args: EngineOperations[typeof op]['args'],
  file: PickedFile,
): Promise<MadeFile> {
  const { answer, blobs } = await engineClient().callForFiles(op, args as never, [file.bytes.slice()]);
  const output = answer as EngineOperations['csvToWorkbook']['answer'];
  return { fileName: output.fileName, count: output.count, bytes: new Uint8Array(blobs[0]!) };
}

export const csvToWorkbook = (file: PickedFile) => made('csvToWorkbook', { name: file.name }, file);

export const workbookToCsv = (file: PickedFile, sheet: number | null, byteOrderMark: boolean) =>
  made('workbookToCsv', { name: file.name, sheet, byteOrderMark }, file);

export const repairCsv = (file: PickedFile) => made('repairCsv', { name: file.name }, file);

export type MergeArgs = Omit<EngineOperations['mergeTables']['args'], 'files' | 'write'>;

export async function mergeTables(files: { file: PickedFile; sheet: number }[], options: MergeArgs, write: boolean) {
  const { answer, blobs } = await engineClient().callForFiles(
    'mergeTables',
    { ...options, write, files: files.map(({ file, sheet }) => ({ name: file.name, sheet })) },
    files.map(({ file }) => file.bytes.slice()),
  );
  return { ...answer, bytes: blobs[0] ? new Uint8Array(blobs[0]) : null };
}

export const parsePageList = (text: string, pageCount: number) =>
  engineClient().call('parsePageList', { text, pageCount });

export const fitImageSize = (args: EngineOperations['fitImageSize']['args']) =>
  engineClient().call('fitImageSize', args);

export const photoPage = (width: number, height: number, a4: boolean) =>
  engineClient().call('photoPage', { width, height, a4 });
