// The session worker: the only place the engine's WASM module is loaded.
// First cut: answers every call with "not built yet" until the module exists.

import type { FromWorker, ToWorker } from './protocol';

const post = (message: FromWorker) => (self as unknown as Worker).postMessage(message);

self.onmessage = (event: MessageEvent<ToWorker>) => {
  const message = event.data;
  if (message.type !== 'call') return;
  post({ type: 'failure', id: message.id, message: `${message.op}: not built yet`, code: 'internal' });
};
post({ type: 'ready' });
