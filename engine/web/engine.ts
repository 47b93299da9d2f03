// The engine in the page: the C++ import and settlement compiled to
// WebAssembly (engine/wasm), called by operation name with JSON arguments.
// Nothing is computed here; each method only moves its arguments into the
// module's memory and parses the answer.
/// <reference path="./engine_build.d.ts" />

import engineWasmUrl from '@moasem/engine-build/moasem-engine.wasm?url';
import { textHost } from '../../base/wasm/host.mjs';
import type {
  ColumnMapping,
  ColumnRole,
  DonationFile,
  FileCardMessages,
  ImportOptions,
  ImportResult,
  MergedImport,
  UsabilityCheck,
} from './import_types';
import type { Settlement } from './settlement_types';

export type * from './import_types';
export type * from './settlement_types';

/** A failure of an engine call: `message` is the Korean sentence to show as it is, unless `internal`. */
export class EngineError extends Error {
  readonly internal: boolean;
  constructor(message: string, internal: boolean) {
    super(message);
    this.name = 'EngineError';
    this.internal = internal;
  }
}

/** The engine's operations, each answering its JSON text as the engine wrote it; throw EngineError. */
export interface RawEngine {
  decodeDonationText(bytes: Uint8Array): string;
  mergeDonationFiles(files: DonationFile[]): string;
  computeImport(text: string, options?: ImportOptions, mapping?: ColumnMapping | null): string;
  detectColumnRoles(headers: string[]): string;
  reassignColumn(mapping: ColumnMapping, header: string, role: ColumnRole): string;
  usabilityCheck(text: string, result: Pick<ImportResult, 'mapping' | 'readCount'>): string;
  fileCardMessages(merged: MergedImport, seasonPlatform?: string, unitKrw?: number): string;
  settle(state: string, options: ImportOptions, files: DonationFile[]): string;
  cleanState(state: string): string;
}

export interface Engine {
  /** The same operations unparsed (what the methods below parse). */
  raw: RawEngine;
  /** A donation file's bytes as text: byte-order mark, else strict UTF-8, else CP949. */
  decodeDonationText(bytes: Uint8Array): string;
  /** Throws EngineError with the message the import card shows under "파일을 읽지 못했어요". */
  mergeDonationFiles(files: DonationFile[]): MergedImport;
  computeImport(text: string, options?: ImportOptions, mapping?: ColumnMapping | null): ImportResult;
  detectColumnRoles(headers: string[]): ColumnMapping;
  reassignColumn(mapping: ColumnMapping, header: string, role: ColumnRole): ColumnMapping;
  usabilityCheck(text: string, result: Pick<ImportResult, 'mapping' | 'readCount'>): UsabilityCheck;
  /** `unitKrw`: won of one unit as amounts are shown (overlap amounts are units). */
  fileCardMessages(merged: MergedImport, seasonPlatform?: string, unitKrw?: number): FileCardMessages;
  /** `state` is the workspace's saved PayoutState text. */
  settle(state: string, options: ImportOptions, files: DonationFile[]): Settlement;
  /** The saved PayoutState text read tolerantly and written back clean. */
  cleanState(state: string): string;
}

interface EngineModule {
  HEAPU8: Uint8Array;
  _malloc(size: number): number;
  _free(pointer: number): void;
  _moasem_call(op: number, opLength: number, args: number, argsLength: number, bytes: number, byteLength: number): number;
  _moasem_result_length(): number;
}

const ERROR_PREFIX = '{"error":';
const utf8 = new TextEncoder();
const fromUtf8 = new TextDecoder();

function copyIn(module: EngineModule, data: Uint8Array): number {
  const pointer = module._malloc(Math.max(1, data.length));
  module.HEAPU8.set(data, pointer);
  return pointer;
}

function callJson(module: EngineModule, op: string, args: object, bytes: Uint8Array = new Uint8Array()): string {
  const opBytes = utf8.encode(op);
  const argBytes = utf8.encode(JSON.stringify(args));
  const pointers = [copyIn(module, opBytes), copyIn(module, argBytes), copyIn(module, bytes)];
  let text: string;
  try {
    const result = module._moasem_call(pointers[0], opBytes.length, pointers[1], argBytes.length, pointers[2], bytes.length);
    // Read the heap view again: the call may have grown the memory.
    text = fromUtf8.decode(module.HEAPU8.subarray(result, result + module._moasem_result_length()));
  } finally {
    for (const pointer of pointers) module._free(pointer);
  }
  if (text.startsWith(ERROR_PREFIX)) {
    const failure = JSON.parse(text) as { error: string; internal?: boolean };
    throw new EngineError(failure.error, failure.internal === true);
  }
  return text;
}

/** Files as the engine takes them: text inline, bytes laid end to end in one buffer. */
function packFiles(files: DonationFile[]): { entries: object[]; bytes: Uint8Array } {
  const total = files.reduce((sum, file) => sum + (file.text === undefined ? (file.bytes?.length ?? 0) : 0), 0);
  const bytes = new Uint8Array(total);
  let offset = 0;
  const entries = files.map((file) => {
    if (file.text !== undefined) return { name: file.name, text: file.text };
    if (file.bytes === undefined) return { name: file.name };
    bytes.set(file.bytes, offset);
    offset += file.bytes.length;
    return { name: file.name, byteOffset: offset - file.bytes.length, byteLength: file.bytes.length };
  });
  return { entries, bytes };
}

function rawEngineOver(module: EngineModule): RawEngine {
  const call = (op: string, args: object, bytes?: Uint8Array) => callJson(module, op, args, bytes);
  const withFiles = (op: string, args: object, files: DonationFile[]) => {
    const { entries, bytes } = packFiles(files);
    return call(op, { ...args, files: entries }, bytes);
  };
  return {
    decodeDonationText: (bytes) => call('decodeDonationText', {}, bytes),
    mergeDonationFiles: (files) => withFiles('mergeDonationFiles', {}, files),
    computeImport: (text, options = {}, mapping = null) => call('computeImport', { text, options, mapping }),
    detectColumnRoles: (headers) => call('detectColumnRoles', { headers }),
    reassignColumn: (mapping, header, role) => call('reassignColumn', { mapping, header, role }),
    usabilityCheck: (text, result) =>
      call('usabilityCheck', { text, import: { mapping: result.mapping, readCount: result.readCount } }),
    fileCardMessages: (merged, seasonPlatform = '', unitKrw = 1) => call('fileCardMessages', { merged, seasonPlatform, unitKrw }),
    settle: (state, options, files) => withFiles('settle', { state, options }, files),
    cleanState: (state) => call('cleanState', { state }),
  };
}

function engineOver(raw: RawEngine): Engine {
  return {
    raw,
    decodeDonationText: (bytes) => (JSON.parse(raw.decodeDonationText(bytes)) as { text: string }).text,
    mergeDonationFiles: (files) => JSON.parse(raw.mergeDonationFiles(files)),
    computeImport: (text, options, mapping) => JSON.parse(raw.computeImport(text, options, mapping)),
    detectColumnRoles: (headers) => JSON.parse(raw.detectColumnRoles(headers)),
    reassignColumn: (mapping, header, role) => JSON.parse(raw.reassignColumn(mapping, header, role)),
    usabilityCheck: (text, result) => JSON.parse(raw.usabilityCheck(text, result)),
    fileCardMessages: (merged, seasonPlatform, unitKrw) => JSON.parse(raw.fileCardMessages(merged, seasonPlatform, unitKrw)),
    settle: (state, options, files) => JSON.parse(raw.settle(state, options, files)),
    cleanState: (state) => raw.cleanState(state),
  };
}

let loading: Promise<Engine> | null = null;

/** The page's one engine, loaded on first use; a failed load is tried again on the next call. */
export function loadEngine(): Promise<Engine> {
  loading ??= (async () => {
    const [{ default: createEngine }, response] = await Promise.all([
      import('@moasem/engine-build/moasem-engine.mjs'),
      fetch(engineWasmUrl),
    ]);
    if (!response.ok) throw new EngineError(`engine load failed: ${response.status} ${engineWasmUrl}`, true);
    const module = (await createEngine({ wasmBinary: await response.arrayBuffer(), moasemHost: textHost })) as EngineModule;
    return engineOver(rawEngineOver(module));
  })().catch((error: unknown) => {
    loading = null;
    throw error instanceof EngineError ? error : new EngineError(`engine load failed: ${String(error)}`, true);
  });
  return loading;
}
