// The session worker: the only place the engine's WASM module is loaded.
// Calls arrive one at a time; an export runs as a job stepped one document
// at a time, yielding between documents so that a cancel message is seen.
/// <reference path="./session_build.d.ts" />

import sessionWasmUrl from '@moasem/engine-build/moasem-session.wasm?url';
import { textHost } from '../../base/wasm/host.mjs';
import { CANCELLED_MESSAGE, type CallMessage, type EngineErrorCode, type FromWorker, type ToWorker } from './protocol';

interface SessionModule {
  HEAPU8: Uint8Array;
  HEAPU32: Uint32Array;
  _malloc(size: number): number;
  _free(pointer: number): void;
  _moasem_session_call(
    session: number,
    op: number,
    opLength: number,
    args: number,
    argsLength: number,
    bytes: number,
    lengths: number,
    fileCount: number,
  ): number;
  _moasem_export_start(session: number, args: number, argsLength: number): number;
  _moasem_export_step(): number;
  _moasem_export_drop(): void;
  _moasem_answer_length(): number;
  _moasem_answer_code(): number;
  _moasem_blob_count(): number;
  _moasem_blob_data(index: number): number;
  _moasem_blob_length(index: number): number;
  moasemPiece?: (pointer: number, length: number) => void;
}

const scope = self as unknown as Worker;
const post = (message: FromWorker, transfer: Transferable[] = []) => scope.postMessage(message, transfer);
const utf8 = new TextEncoder();
const fromUtf8 = new TextDecoder();

class Failure extends Error {
  constructor(
    message: string,
    readonly code: EngineErrorCode,
  ) {
    super(message);
  }
}

/** Takes a view into the module's heap; it must copy the bytes before returning. */
let pieceSink: ((bytes: Uint8Array) => void) | null = null;

// The package's pieces are gathered here and joined into the one Blob the
// page receives: a Blob crosses to the page as a handle, so the page's
// thread never copies the ZIP. Small pieces are copied from the heap into
// one staging buffer, made into a Blob each time it fills (no buffer per
// piece, no Blob per piece); a large piece becomes a Blob straight from
// the heap.
const FOLD_BYTES = 16 << 20;
const LARGE_PIECE_BYTES = 1 << 20;

class ZipPieces {
  private folded: Blob[] = [];
  private staging = new Uint8Array(FOLD_BYTES);
  private used = 0;

  add(bytes: Uint8Array) {
    if (bytes.length >= LARGE_PIECE_BYTES) {
      this.fold();
      this.folded.push(new Blob([bytes as Uint8Array<ArrayBuffer>]));
      return;
    }
    if (this.used + bytes.length > this.staging.length) this.fold();
    this.staging.set(bytes, this.used);
    this.used += bytes.length;
  }

  blob(): Blob {
    this.fold();
    const whole = new Blob(this.folded, { type: 'application/zip' });
    this.folded = [];
    return whole;
  }

  private fold() {
    if (this.used > 0) this.folded.push(new Blob([this.staging.subarray(0, this.used)]));
    this.used = 0;
  }
}

const loading: Promise<SessionModule> = (async () => {
  const response = await fetch(sessionWasmUrl);
  if (!response.ok) throw new Error(`engine load failed: ${response.status} ${sessionWasmUrl}`);
  const { default: create } = await import('@moasem/engine-build/moasem-session.mjs');
  const module = (await create({
    wasmBinary: await response.arrayBuffer(),
    moasemHost: textHost,
    moasemPiece: (pointer, length) => {
      // Copied out of the heap at once (by the sink): the next write may move it.
      pieceSink?.((module as SessionModule).HEAPU8.subarray(pointer, pointer + length));
    },
  })) as SessionModule;
  return module;
})();

function copyIn(module: SessionModule, data: Uint8Array): number {
  const pointer = module._malloc(Math.max(1, data.length));
  module.HEAPU8.set(data, pointer);
  return pointer;
}

/** Reads the answer of the last call, throwing its failure. */
function readAnswer(module: SessionModule, pointer: number): string {
  const text = fromUtf8.decode(module.HEAPU8.subarray(pointer, pointer + module._moasem_answer_length()));
  const codePointer = module._moasem_answer_code();
  const code = fromUtf8.decode(module.HEAPU8.subarray(codePointer, module.HEAPU8.indexOf(0, codePointer)));
  if (code) throw new Failure(text, code as EngineErrorCode);
  return text;
}

function callModule(module: SessionModule, session: number, op: string, args: string, files: Uint8Array[]) {
  const opBytes = utf8.encode(op);
  const argBytes = utf8.encode(args);
  const total = files.reduce((sum, f) => sum + f.length, 0);
  const pointers = [
    copyIn(module, opBytes),
    copyIn(module, argBytes),
    module._malloc(Math.max(1, total)),
    module._malloc(Math.max(4, files.length * 4)),
  ];
  try {
    let offset = 0;
    files.forEach((file, i) => {
      module.HEAPU8.set(file, pointers[2] + offset);
      offset += file.length;
      module.HEAPU32[(pointers[3] >> 2) + i] = file.length;
    });
    const result = module._moasem_session_call(
      session,
      pointers[0],
      opBytes.length,
      pointers[1],
      argBytes.length,
      pointers[2],
      pointers[3],
      files.length,
    );
    const json = readAnswer(module, result);
    const blobs: ArrayBuffer[] = [];
    for (let i = 0; i < module._moasem_blob_count(); i++) {
      const data = module._moasem_blob_data(i);
      blobs.push(module.HEAPU8.slice(data, data + module._moasem_blob_length(i)).buffer);
    }
    return { json, blobs };
  } finally {
    for (const pointer of pointers) module._free(pointer);
  }
}

const cancelled = new Set<number>();

/** Lets queued messages (a cancel) in: a message-channel hop, not clamped like a timer. */
const channel = new MessageChannel();
const waiting: (() => void)[] = [];
channel.port1.onmessage = () => waiting.shift()?.();
const yieldToMessages = () =>
  new Promise<void>((resolve) => {
    waiting.push(resolve);
    channel.port2.postMessage(null);
  });

const PROGRESS_INTERVAL_MS = 100;
const STEP_SLICE_MS = 30;

async function runExport(module: SessionModule, message: CallMessage) {
  const pieces = new ZipPieces();
  pieceSink = (piece) => pieces.add(piece);
  const args = utf8.encode(message.args as string);
  const pointer = copyIn(module, args);
  try {
    readAnswer(module, module._moasem_export_start(message.session, pointer, args.length));
  } finally {
    module._free(pointer);
  }
  let lastProgress = 0;
  let sliceStart = performance.now();
  try {
    for (;;) {
      const step = JSON.parse(readAnswer(module, module._moasem_export_step())) as
        { done: false; built: number; path: string } | { done: true; zipName: string; paths: string[] };
      if (step.done) {
        const { zipName, paths } = step;
        post({ type: 'answer', id: message.id, json: JSON.stringify({ zipName, paths }), zip: pieces.blob() });
        return;
      }
      const now = performance.now();
      if (now - lastProgress >= PROGRESS_INTERVAL_MS) {
        lastProgress = now;
        post({ type: 'progress', id: message.id, built: step.built, path: step.path });
      }
      if (now - sliceStart >= STEP_SLICE_MS) {
        await yieldToMessages();
        sliceStart = performance.now();
      }
      if (cancelled.has(message.id)) throw new Failure(CANCELLED_MESSAGE, 'cancelled');
    }
  } finally {
    module._moasem_export_drop();
    pieceSink = null;
    cancelled.delete(message.id);
  }
}

// The settings file: WebCrypto (PBKDF2-SHA256, AES-256-GCM) around the
// engine's pure layout steps, which check the bundle and the file.
const SETTINGS_ITERATIONS = 600_000;
const WRONG_PASSWORD = '비밀번호가 맞지 않아요';
const b64 = (bytes: Uint8Array) => {
  let text = '';
  for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return btoa(text);
};
const unb64 = (text: string) => Uint8Array.from(atob(text), (c) => c.charCodeAt(0));

async function settingsKey(password: string, salt: Uint8Array, iterations: number): Promise<CryptoKey> {
  const material = await crypto.subtle.importKey('raw', utf8.encode(password), 'PBKDF2', false, ['deriveKey']);
  return crypto.subtle.deriveKey(
    { name: 'PBKDF2', hash: 'SHA-256', salt: salt as BufferSource, iterations },
    material,
    { name: 'AES-GCM', length: 256 },
    false,
    ['encrypt', 'decrypt'],
  );
}

const engineCall = (module: SessionModule, op: string, args: object) =>
  JSON.parse(callModule(module, 0, op, JSON.stringify(args), []).json);

async function sealSettings(module: SessionModule, args: { bundle: string; password: string; madeAt: string }) {
  const { list } = engineCall(module, 'readBundle', { text: args.bundle }) as { list: unknown[] };
  const salt = crypto.getRandomValues(new Uint8Array(16));
  const iv = crypto.getRandomValues(new Uint8Array(12));
  const key = await settingsKey(args.password, salt, SETTINGS_ITERATIONS);
  const sealed = new Uint8Array(await crypto.subtle.encrypt({ name: 'AES-GCM', iv }, key, utf8.encode(args.bundle)));
  return engineCall(module, 'settingsFileLayout', {
    salt: b64(salt),
    iv: b64(iv),
    iterations: SETTINGS_ITERATIONS,
    sealed: b64(sealed),
    madeAt: args.madeAt,
    workspaces: list.length,
  });
}

async function openSettings(module: SessionModule, args: { text: string; password: string }) {
  const params = engineCall(module, 'parseSettingsFile', { text: args.text }) as {
    iterations: number;
    salt: string;
    iv: string;
    sealed: string;
  };
  const key = await settingsKey(args.password, unb64(params.salt), params.iterations);
  let plain: ArrayBuffer;
  try {
    plain = await crypto.subtle.decrypt(
      { name: 'AES-GCM', iv: unb64(params.iv) as BufferSource },
      key,
      unb64(params.sealed) as BufferSource,
    );
  } catch {
    throw new Failure(WRONG_PASSWORD, 'wrong-password');
  }
  return engineCall(module, 'openedSettingsPayload', { text: fromUtf8.decode(plain) });
}

const workerOperations: Record<string, (module: SessionModule, args: never) => Promise<unknown>> = {
  sealSettings,
  openSettings,
};

async function toBytes(file: ArrayBuffer | Blob): Promise<Uint8Array> {
  return new Uint8Array(file instanceof Blob ? await file.arrayBuffer() : file);
}

async function handle(message: CallMessage) {
  const module = await loading.catch((error: unknown) => {
    throw new Failure(`engine load failed: ${error instanceof Error ? error.message : String(error)}`, 'internal');
  });
  if (message.op === 'exportPackage') {
    await runExport(module, message);
    return;
  }
  const composed = workerOperations[message.op];
  if (composed && message.session === 0) {
    const answer = await composed(module, JSON.parse(message.args as string) as never);
    post({ type: 'answer', id: message.id, json: JSON.stringify(answer) });
    return;
  }
  const files = await Promise.all((message.files ?? []).map(toBytes));
  const started = performance.now();
  const { json, blobs } = callModule(module, message.session, message.op, message.args as string, files);
  post({ type: 'answer', id: message.id, json, blobs, engineMs: performance.now() - started }, blobs);
}

/** A trap of the module (out of memory, abort) leaves it unusable: the client starts a new worker. */
function isModuleTrap(error: unknown): boolean {
  return (
    error instanceof WebAssembly.RuntimeError ||
    error instanceof RangeError ||
    (error instanceof Error && /abort|out of memory/i.test(error.message))
  );
}

function failed(message: CallMessage, error: unknown) {
  if (error instanceof Failure) {
    post({ type: 'failure', id: message.id, message: error.message, code: error.code });
  } else if (isModuleTrap(error)) {
    post({ type: 'failure', id: message.id, message: String(error), code: 'engine-stopped' });
  } else {
    post({
      type: 'failure',
      id: message.id,
      message: error instanceof Error ? error.message : String(error),
      code: 'internal',
    });
  }
}

// Calls run one at a time, in order. An export runs in its own line: it
// yields between documents, and the calls that arrive meanwhile (a screen
// still recomputing on every keystroke) run in those pauses; a cancel
// overtakes both. The engine is never entered twice at once: each module
// call runs to its end before the next one starts.
let calls: Promise<void> = Promise.resolve();
let exports: Promise<void> = Promise.resolve();

scope.onmessage = (event: MessageEvent<ToWorker>) => {
  const message = event.data;
  if (message.type === 'cancel') {
    cancelled.add(message.id);
    return;
  }
  const run = () => handle(message).catch((error: unknown) => failed(message, error));
  if (message.op === 'exportPackage') exports = exports.then(run);
  else calls = calls.then(run);
};
post({ type: 'ready' });
