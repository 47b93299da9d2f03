// The one client the screens use to reach the engine. The engine runs in a
// module Web Worker (worker.ts); this thread only posts calls, transfers file
// bytes and parses answers. Nothing here computes.

import {
  CANCELLED_MESSAGE,
  ENGINE_STOPPED_MESSAGE,
  type CallMessage,
  type EngineErrorCode,
  type FromWorker,
  type ToWorker,
} from './protocol';
import type {
  EngineOperationName,
  EngineOperations,
  ExportPackageAnswer,
  ExportPackageArgs,
  ImportAnswer,
  LedgerCheckAnswer,
  OpenSessionArgs,
  SessionOperationName,
  SessionOperations,
  SettlementChangeAnswer,
} from './session_types';
import { settlementAnswerPaths } from './session_types';
import { emptyHeld, SettlementGap, takeSettlementAnswer } from './settlement_merge';

export type * from './session_types';
export type { EngineErrorCode } from './protocol';

/** A failure of an engine call: `message` is the Korean sentence to show (unless `code` is "internal"). */
export class EngineError extends Error {
  readonly code: EngineErrorCode;
  constructor(message: string, code: EngineErrorCode) {
    super(message);
    this.name = 'EngineError';
    this.code = code;
  }
  /** True for faults whose message is not meant for the user. */
  get internal(): boolean {
    return this.code === 'internal';
  }
}

/** File bytes as a screen holds them; they are transferred (an ArrayBuffer is emptied on this side). */
export type FileBytes = ArrayBuffer | Uint8Array | Blob;

export interface PickedFile {
  name: string;
  bytes: FileBytes;
}

export interface JobOptions {
  signal?: AbortSignal;
  /** At most every 100 ms while the job runs. */
  onProgress?: (progress: { built: number; path: string }) => void;
}

export interface ExportedPackage extends ExportPackageAnswer {
  blob: Blob;
}

export interface CrossChecked extends LedgerCheckAnswer {
  /** The cross-check workbook ("정산대조표_{title}.xlsx"). */
  workbook: Blob;
}

/** Bytes that crossed the worker boundary, answers and arguments (file bytes counted apart). */
export interface Traffic {
  argumentBytes: number;
  answerBytes: number;
  fileBytes: number;
  messages: number;
  /** Milliseconds the engine itself worked on the calls, inside the worker. */
  engineMs: number;
}

export interface Session {
  readonly id: number;
  /** Calls an operation of this session; its arguments and answer are typed from the engine's declarations. */
  call<N extends SessionOperationName>(
    op: N,
    args: SessionOperations[N]['args'],
    options?: JobOptions,
  ): Promise<SessionOperations[N]['answer']>;
  /** The same for an operation whose answer carries bytes beside it (a workbook). */
  callWithBlobs<N extends SessionOperationName>(
    op: N,
    args: SessionOperations[N]['args'],
  ): Promise<{ answer: SessionOperations[N]['answer']; blobs: ArrayBuffer[] }>;
  /** Hands picked files to the session (their bytes are transferred). */
  acceptFiles(files: PickedFile[]): Promise<ImportAnswer>;
  /** Compares the operator's ledger workbook with the settlement (its bytes are transferred). */
  crossCheck(ledger: PickedFile): Promise<CrossChecked>;
  /** Builds the export package in the worker; resolves with the ZIP as one Blob. */
  exportPackage(args: ExportPackageArgs, options?: JobOptions): Promise<ExportedPackage>;
  /** Frees the session's memory in the worker. */
  close(): Promise<void>;
  /** Called when the engine stopped and this session lost its files and state. */
  onStopped?: () => void;
}

export interface EngineClient {
  /** `today` defaults to the local date (documents and marks are dated with it). */
  openSession(args?: OpenSessionArgs): Promise<Session>;
  /** `files`: bytes an operation reads beside its arguments (decodeDonationText), transferred. */
  call<N extends EngineOperationName>(
    op: N,
    args: EngineOperations[N]['args'],
    files?: FileBytes[],
  ): Promise<EngineOperations[N]['answer']>;
  /** The same call, with the bytes of the files the operation made (file tools) beside its answer. */
  callForFiles<N extends EngineOperationName>(
    op: N,
    args: EngineOperations[N]['args'],
    files?: FileBytes[],
  ): Promise<{ answer: EngineOperations[N]['answer']; blobs: ArrayBuffer[] }>;
  /** A donation file's bytes as text (byte-order mark, strict UTF-8, else CP949). */
  decodeDonationText(bytes: FileBytes): Promise<string>;
  /** Starts the worker now, so that the engine loads while the page draws (any call starts it too). */
  start(): void;
  /** Counts answer bytes too (exactly, in UTF-8: costs a pass over each answer on this thread); off by default. */
  measureTraffic(on: boolean): void;
  traffic(): Traffic;
  resetTraffic(): void;
  /** Stops the worker; pending calls reject with engine-stopped. */
  terminate(): void;
}

interface Answered {
  json: string;
  blobs: ArrayBuffer[];
  zip?: Blob;
}

interface Pending {
  resolve(value: Answered): void;
  reject(error: EngineError): void;
  onProgress?: JobOptions['onProgress'];
}

export type WorkerFactory = () => Worker;

const defaultWorker: WorkerFactory = () => new Worker(new URL('./worker.ts', import.meta.url), { type: 'module' });

const utf8Length = (text: string) => {
  let length = text.length;
  for (let i = 0; i < text.length; i++) {
    const c = text.charCodeAt(i);
    if (c >= 0x800 && (c < 0xd800 || c > 0xdfff)) length += 2;
    else if (c >= 0x80 && c < 0x800) length += 1;
  }
  return length;
};

async function toTransferable(bytes: FileBytes): Promise<ArrayBuffer | Blob> {
  if (bytes instanceof Blob) return bytes;
  if (bytes instanceof ArrayBuffer) return bytes;
  // A view over part of a buffer is copied once, so only its own bytes travel.
  if (bytes.byteOffset === 0 && bytes.byteLength === bytes.buffer.byteLength && bytes.buffer instanceof ArrayBuffer)
    return bytes.buffer;
  return bytes.slice().buffer as ArrayBuffer;
}

function sizeOf(bytes: ArrayBuffer | Blob): number {
  return bytes instanceof Blob ? bytes.size : bytes.byteLength;
}

/** Today as the local date "YYYY-MM-DD": the engine reads no clock. */
function localDate(): string {
  const now = new Date();
  const pad = (n: number) => String(n).padStart(2, '0');
  return `${now.getFullYear()}-${pad(now.getMonth() + 1)}-${pad(now.getDate())}`;
}

export function createEngineClient(makeWorker: WorkerFactory = defaultWorker): EngineClient {
  let worker: Worker | null = null;
  let generation = 0;
  let nextId = 1;
  const pending = new Map<number, Pending>();
  const sessions = new Set<SessionHandle>();
  const counters: Traffic = { argumentBytes: 0, answerBytes: 0, fileBytes: 0, messages: 0, engineMs: 0 };
  let measuring = false;

  function stopped() {
    worker?.terminate();
    worker = null;
    generation += 1;
    const failed = [...pending.values()];
    pending.clear();
    for (const call of failed) call.reject(new EngineError(ENGINE_STOPPED_MESSAGE, 'engine-stopped'));
    for (const session of sessions) session.lost();
  }

  function onMessage(message: FromWorker) {
    if (message.type === 'ready') return;
    const call = pending.get(message.id);
    if (!call) return;
    counters.messages += 1;
    switch (message.type) {
      case 'progress':
        call.onProgress?.({ built: message.built, path: message.path });
        return;
      case 'answer':
        pending.delete(message.id);
        if (measuring) counters.answerBytes += utf8Length(message.json);
        counters.engineMs += message.engineMs ?? 0;
        call.resolve({ json: message.json, blobs: message.blobs ?? [], zip: message.zip });
        return;
      case 'failure':
        pending.delete(message.id);
        if (measuring) counters.answerBytes += utf8Length(message.message);
        if (message.code === 'engine-stopped') {
          call.reject(new EngineError(ENGINE_STOPPED_MESSAGE, 'engine-stopped'));
          stopped();
        } else {
          call.reject(new EngineError(message.message, message.code));
        }
    }
  }

  function ensureWorker(): Worker {
    if (worker) return worker;
    const started = makeWorker();
    started.onmessage = (event: MessageEvent<FromWorker>) => onMessage(event.data);
    // An uncaught failure or a worker that could not start: nothing more will answer.
    started.onerror = (event) => {
      event.preventDefault?.();
      if (worker === started) stopped();
    };
    started.onmessageerror = () => {
      if (worker === started) stopped();
    };
    worker = started;
    return started;
  }

  async function post(
    session: number,
    op: string,
    args: unknown,
    files: FileBytes[] = [],
    options: JobOptions = {},
  ): Promise<Answered> {
    if (options.signal?.aborted) throw new EngineError(CANCELLED_MESSAGE, 'cancelled');
    const transferable = await Promise.all(files.map(toTransferable));
    const target = ensureWorker();
    const id = nextId++;
    const argsJson = JSON.stringify(args ?? {});
    counters.argumentBytes += utf8Length(argsJson) + utf8Length(op);
    counters.fileBytes += transferable.reduce((sum, b) => sum + sizeOf(b), 0);
    counters.messages += 1;
    return new Promise((resolve, reject) => {
      pending.set(id, { resolve, reject, onProgress: options.onProgress });
      const message: CallMessage = { type: 'call', id, session, op, args: argsJson, files: transferable };
      const buffers = transferable.filter((b): b is ArrayBuffer => b instanceof ArrayBuffer);
      target.postMessage(message satisfies ToWorker, buffers);
      options.signal?.addEventListener(
        'abort',
        () => {
          if (pending.has(id) && worker === target) target.postMessage({ type: 'cancel', id } satisfies ToWorker);
        },
        { once: true },
      );
    });
  }

  class SessionHandle implements Session {
    id = 0;
    onStopped?: () => void;
    private opened: Promise<void> | null = null;
    private openedIn = -1;
    private closed = false;
    /** The settlement and state the answers left this page holding (changes are put in place over it). */
    private held = emptyHeld();

    constructor(private readonly openArgs: OpenSessionArgs) {}

    /** Every SettlementAnswer inside an answer, as the whole answer its wire form stands for. */
    private async whole(op: string, answer: unknown): Promise<unknown> {
      const paths = settlementAnswerPaths[op as SessionOperationName];
      if (!paths || !answer) return answer;
      for (const path of paths) {
        const keys = path ? path.split('.') : [];
        let parent: Record<string, unknown> | null = null;
        let node: unknown = answer;
        for (const key of keys) {
          parent = node as Record<string, unknown>;
          node = parent?.[key];
        }
        if (!node || typeof node !== 'object') continue;
        const taken = await this.take(node as SettlementChangeAnswer);
        if (parent) parent[keys[keys.length - 1]] = taken;
        else answer = taken;
      }
      return answer;
    }

    private async take(wire: SettlementChangeAnswer) {
      try {
        return takeSettlementAnswer(this.held, wire);
      } catch (error) {
        if (!(error instanceof SettlementGap)) throw error;
        // Out of step (an answer lost on the way): the whole settlement again.
        this.held = emptyHeld();
        const { json } = await post(await this.ready(), 'settlementInFull', {});
        const full = takeSettlementAnswer(this.held, JSON.parse(json) as SettlementChangeAnswer);
        // A caller that asked for no state gets none.
        if (wire.state === undefined && !wire.stateChange) delete full.state;
        return full;
      }
    }

    private async ready(): Promise<number> {
      if (this.closed) throw new EngineError('세션을 닫았어요.', 'session-closed');
      if (this.openedIn !== generation || !this.opened) {
        const opening = generation;
        this.openedIn = opening;
        this.held = emptyHeld();
        this.opened = post(0, 'openSession', { ...this.openArgs, changes: true }).then(({ json }) => {
          this.id = (JSON.parse(json) as { session: number }).session;
        });
        this.opened.catch(() => {
          if (this.openedIn === opening) this.opened = null;
        });
      }
      await this.opened;
      return this.id;
    }

    lost() {
      this.opened = null;
      this.held = emptyHeld();
      this.onStopped?.();
    }

    async call<N extends SessionOperationName>(
      op: N,
      args: SessionOperations[N]['args'],
      options?: JobOptions,
    ): Promise<SessionOperations[N]['answer']> {
      const { json } = await post(await this.ready(), op, args, [], options);
      return (await this.whole(op, JSON.parse(json))) as SessionOperations[N]['answer'];
    }

    async callWithBlobs<N extends SessionOperationName>(
      op: N,
      args: SessionOperations[N]['args'],
    ): Promise<{ answer: SessionOperations[N]['answer']; blobs: ArrayBuffer[] }> {
      const { json, blobs } = await post(await this.ready(), op, args, []);
      return { answer: JSON.parse(json), blobs };
    }

    async acceptFiles(files: PickedFile[]): Promise<ImportAnswer> {
      const id = await this.ready();
      const { json } = await post(
        id,
        'acceptFiles',
        { files: files.map((f) => ({ name: f.name })) },
        files.map((f) => f.bytes),
      );
      return (await this.whole('acceptFiles', JSON.parse(json))) as ImportAnswer;
    }

    async crossCheck(ledger: PickedFile): Promise<CrossChecked> {
      const id = await this.ready();
      const { json, blobs } = await post(id, 'crossCheck', { ledger: { name: ledger.name } }, [ledger.bytes]);
      const answer = JSON.parse(json) as LedgerCheckAnswer;
      const type = 'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet';
      return { ...answer, workbook: new Blob(blobs, { type }) };
    }

    async exportPackage(args: ExportPackageArgs, options?: JobOptions): Promise<ExportedPackage> {
      const id = await this.ready();
      const { json, zip } = await post(id, 'exportPackage', args, [], options);
      const answer = JSON.parse(json) as ExportPackageAnswer;
      if (!zip) throw new EngineError('the package came without its ZIP', 'internal');
      return { ...answer, blob: zip };
    }

    async close(): Promise<void> {
      if (this.closed) return;
      this.closed = true;
      sessions.delete(this);
      if (this.opened && this.openedIn === generation) {
        await this.opened.catch(() => undefined);
        if (this.openedIn === generation) await post(0, 'closeSession', { session: this.id }).catch(() => undefined);
      }
    }
  }

  return {
    async openSession(args = {}) {
      const session = new SessionHandle({ today: localDate(), ...args });
      sessions.add(session);
      try {
        await (session as unknown as { ready(): Promise<number> }).ready();
      } catch (error) {
        sessions.delete(session);
        throw error;
      }
      return session;
    },
    async call(op, args, files = []) {
      const { json } = await post(0, op, args, files);
      return JSON.parse(json);
    },
    async callForFiles(op, args, files = []) {
      const { json, blobs } = await post(0, op, args, files);
      return { answer: JSON.parse(json), blobs };
    },
    async decodeDonationText(bytes) {
      const { json } = await post(0, 'decodeDonationText', {}, [bytes]);
      return (JSON.parse(json) as { text: string }).text;
    },
    start() {
      ensureWorker();
    },
    measureTraffic(on) {
      measuring = on;
    },
    traffic: () => ({ ...counters }),
    resetTraffic() {
      counters.argumentBytes = counters.answerBytes = counters.fileBytes = counters.messages = counters.engineMs = 0;
    },
    terminate: stopped,
  };
}

let shared: EngineClient | null = null;

/** The page's engine client: one worker, started on the first call. */
export function engineClient(): EngineClient {
  shared ??= createEngineClient();
  return shared;
}
