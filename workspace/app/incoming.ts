// Files handed to the application from outside a drop zone: the operating
// system's file-open queue of the desktop host, and files shared to the
// installed web app, which the background worker leaves in its share cache.

import type { DonationFile } from '../../desktop/bridge/platform';

/**
 * The desktop host keeps the files the operating system asked it to open
 * ({name, bytes}) in an array under this global, and dispatches
 * OPEN_QUEUE_EVENT on the window whenever it adds to it. The page takes
 * (empties) the array.
 */
export const OPEN_QUEUE_GLOBAL = '__MOASEM_OPEN_QUEUE__';
export const OPEN_QUEUE_EVENT = 'moasem:open-files';
export const SHARE_CACHE_NAME = 'moasem-share';

interface QueuedFile {
  name?: unknown;
  bytes?: unknown;
}

function takeQueue(): DonationFile[] {
  const holder = globalThis as Record<string, unknown>;
  const queue = holder[OPEN_QUEUE_GLOBAL];
  if (!Array.isArray(queue) || queue.length === 0) return [];
  const taken = queue.splice(0, queue.length) as QueuedFile[];
  const files: DonationFile[] = [];
  for (const entry of taken) {
    if (typeof entry?.name !== 'string') continue;
    const bytes =
      entry.bytes instanceof Uint8Array ? entry.bytes : Array.isArray(entry.bytes) ? new Uint8Array(entry.bytes) : null;
    if (bytes) files.push({ name: entry.name.split(/[\\/]/).pop() ?? entry.name, bytes });
  }
  return files;
}

/** Delivers what is queued now and whatever the host queues later. */
export function listenOpenQueue(deliver: (files: DonationFile[]) => void): () => void {
  const drain = () => {
    const files = takeQueue();
    if (files.length > 0) deliver(files);
  };
  drain();
  window.addEventListener(OPEN_QUEUE_EVENT, drain);
  return () => window.removeEventListener(OPEN_QUEUE_EVENT, drain);
}

// Made when files arrive: collation data is loaded on first use, never at start.
let byUrl: Intl.Collator | null = null;

/** The files waiting in the share cache, sorted by URL; the cache is deleted. */
export async function takeSharedFiles(): Promise<DonationFile[]> {
  if (typeof caches === 'undefined') return [];
  const cache = await caches.open(SHARE_CACHE_NAME);
  const order = (byUrl ??= new Intl.Collator('ko', { numeric: true }));
  const requests = [...(await cache.keys())].sort((a, b) => order.compare(a.url, b.url));
  const files: DonationFile[] = [];
  for (const request of requests) {
    const response = await cache.match(request);
    if (!response) continue;
    const header = response.headers.get('x-file-name') ?? request.url.split('/').pop() ?? '';
    let name = header;
    try {
      name = decodeURIComponent(header);
    } catch {
      // keep the name as sent
    }
    files.push({ name, bytes: new Uint8Array(await response.arrayBuffer()) });
  }
  await caches.delete(SHARE_CACHE_NAME);
  return files;
}

/** Files dragged onto the window outside a drop zone do nothing (the browser would open them). */
export function refuseStrayDrops(): () => void {
  const refuse = (event: DragEvent) => {
    if (event.dataTransfer?.types.includes('Files')) event.preventDefault();
  };
  window.addEventListener('dragover', refuse);
  window.addEventListener('drop', refuse);
  return () => {
    window.removeEventListener('dragover', refuse);
    window.removeEventListener('drop', refuse);
  };
}
