// Writes a Blob to the path the user picked, as the body of a PUT to the
// desktop host's save route. It runs in its own worker so that reading the
// Blob's bytes (the export ZIP: a hundred megabytes and more) never happens
// on the page's thread. The host cannot take a Blob as a request body
// itself, so it is read into one buffer here first.

import type { SaveRequest, SaveResult } from './saveRoute';

const scope = self as unknown as Worker;

scope.onmessage = async (event: MessageEvent<SaveRequest>) => {
  const { url, blob } = event.data;
  let result: SaveResult;
  try {
    const response = await fetch(url, { method: 'PUT', body: await blob.arrayBuffer() });
    result = response.ok ? { ok: true } : { ok: false, error: await response.text() };
  } catch (error) {
    result = { ok: false, error: error instanceof Error ? error.message : String(error) };
  }
  scope.postMessage(result);
};
