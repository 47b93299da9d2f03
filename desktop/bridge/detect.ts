// The desktop host injects one global IPC object into every page it serves;
// its presence is what makes this the desktop kind.

import type { BridgeKind } from './platform';

export interface InvokeOptions {
  headers?: Record<string, string>;
  /** A raw byte body sent along with JSON arguments. */
  body?: Uint8Array;
}

/** JSON arguments, or a raw byte body sent with request headers. */
export type InvokeArgs = Record<string, unknown> | Uint8Array;

export interface HostIpc {
  invoke(command: string, args?: InvokeArgs, options?: InvokeOptions): Promise<unknown>;
}

export const HOST_IPC_GLOBAL = '__MOASEM_IPC__';

export function hostIpc(): HostIpc | null {
  const candidate = (globalThis as Record<string, unknown>)[HOST_IPC_GLOBAL] as Partial<HostIpc> | undefined;
  return candidate && typeof candidate.invoke === 'function' ? (candidate as HostIpc) : null;
}

export function bridgeKind(): BridgeKind {
  return hostIpc() ? 'desktop' : 'browser';
}

/** Where data stays, for messages that mention it. */
export function deviceWord(kind: BridgeKind = bridgeKind()): string {
  return kind === 'desktop' ? '이 PC' : '이 브라우저';
}
