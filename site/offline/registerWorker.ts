// Registers the background worker (browser kind only, never in the desktop
// host) and, once it is ready, asks it to keep every asset of this build:
// those this page has loaded and those of the build's asset list.

const ASSET_LIST = '/asset-list.json';

function loadedAssets(): string[] {
  return performance
    .getEntriesByType('resource')
    .map((entry) => entry.name)
    .filter((name) => {
      try {
        const url = new URL(name);
        return url.origin === location.origin && url.pathname.startsWith('/assets/');
      } catch {
        return false;
      }
    });
}

async function listedAssets(): Promise<string[]> {
  const connection = (navigator as Navigator & { connection?: { saveData?: boolean } }).connection;
  if (connection?.saveData) return [];
  try {
    const response = await fetch(ASSET_LIST, { cache: 'no-cache' });
    const list: unknown = await response.json();
    return Array.isArray(list) ? list.filter((item): item is string => typeof item === 'string') : [];
  } catch {
    return [];
  }
}

export async function registerOfflineWorker(): Promise<void> {
  if (!('serviceWorker' in navigator) || !/^https?:$/u.test(location.protocol)) return;
  try {
    await navigator.serviceWorker.register('/sw.js', { scope: '/' });
    const ready = await navigator.serviceWorker.ready;
    const listed = await listedAssets();
    const urls = [...new Set([...loadedAssets(), ...listed.map((path) => new URL(path, location.origin).href)])];
    ready.active?.postMessage({ type: 'cache', urls });
  } catch {
    // Without the worker the site works as before, only not offline.
  }
}

/** The same, once the page has loaded and the browser is idle, so it never competes with the first screen. */
export function registerOfflineWorkerWhenIdle(): void {
  const start = () => {
    const idle = (window as Window & { requestIdleCallback?: (run: () => void, options?: { timeout: number }) => void })
      .requestIdleCallback;
    if (idle) idle(() => void registerOfflineWorker(), { timeout: 3000 });
    else setTimeout(() => void registerOfflineWorker(), 1000);
  };
  if (document.readyState === 'complete') start();
  else addEventListener('load', start, { once: true });
}
