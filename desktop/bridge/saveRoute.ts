// The desktop host's save route: a Blob (the export ZIP as the engine's
// worker hands it over) is written to a path picked in the save dialog
// without its bytes being copied on the page's thread.

export interface SaveRequest {
  url: string;
  blob: Blob;
}

export type SaveResult = { ok: true } | { ok: false; error: string };

/** Where the host writes the body of a PUT: only paths picked in one of its dialogs. */
export function savedFileUrl(path: string): string {
  return `/__save/${encodeURIComponent(path)}`;
}

/** Writes the Blob through the save route from a worker of its own; rejects with the host's sentence. */
export function writeBlob(path: string, blob: Blob): Promise<void> {
  const worker = new Worker(new URL('./saveWorker.ts', import.meta.url), { type: 'module' });
  return new Promise<void>((resolve, reject) => {
    worker.onmessage = (event: MessageEvent<SaveResult>) => {
      worker.terminate();
      if (event.data.ok) resolve();
      else reject(event.data.error);
    };
    worker.onerror = (event) => {
      event.preventDefault();
      worker.terminate();
      reject(event.message || '파일을 못 썼어요.');
    };
    worker.postMessage({ url: new URL(savedFileUrl(path), location.href).href, blob } satisfies SaveRequest);
  });
}
