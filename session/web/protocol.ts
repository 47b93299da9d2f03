// The messages between the client (page thread) and the session worker.
// Answers travel as the JSON text the engine wrote, parsed on arrival, so
// that what crosses the boundary is exactly what was measured.

export type EngineErrorCode =
  | 'file-unreadable'
  | 'file-unusable'
  | 'compute-failed'
  | 'no-file'
  | 'wrong-password'
  | 'bundle-unreadable'
  | 'bundle-version'
  | 'cancelled'
  | 'engine-stopped'
  | 'session-closed'
  | 'internal';

/** A call: `session` 0 is the engine itself (stateless operations, openSession). */
export interface CallMessage {
  type: 'call';
  id: number;
  session: number;
  op: string;
  args: unknown;
  /** Bytes of the files the arguments name, in order (transferred). */
  files?: (ArrayBuffer | Blob)[];
}

export interface CancelMessage {
  type: 'cancel';
  id: number;
}

export type ToWorker = CallMessage | CancelMessage;

export interface AnswerMessage {
  type: 'answer';
  id: number;
  /** The answer's JSON text. */
  json: string;
  /** Bytes that belong to the answer (workbooks, made files), transferred. */
  blobs?: ArrayBuffer[];
  /** The export package, joined in the worker (a Blob crosses as a handle, its bytes are not copied). */
  zip?: Blob;
  /** Milliseconds the engine worked on the call inside the worker. */
  engineMs?: number;
}

export interface FailureMessage {
  type: 'failure';
  id: number;
  message: string;
  code: EngineErrorCode;
}

export interface ProgressMessage {
  type: 'progress';
  id: number;
  built: number;
  path: string;
}

export interface ReadyMessage {
  type: 'ready';
}

export type FromWorker = AnswerMessage | FailureMessage | ProgressMessage | ReadyMessage;

export const ENGINE_STOPPED_MESSAGE = '엔진이 멈췄어요. 파일을 다시 올려 주세요';
export const CANCELLED_MESSAGE = '멈췄어요.';
