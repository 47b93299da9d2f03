// A newer front end is published when a fresh copy of "/" names another
// entry script than the one running.

export const VERSION_CHECK_INTERVAL_MS = 30 * 60 * 1000;

/** The entry module script of an HTML text, as an absolute URL. */
export function entryScript(html: string, base: string): string | null {
  const match =
    /<script\b[^>]*\btype="module"[^>]*\bsrc="([^"]+)"/.exec(html) ??
    /<script\b[^>]*\bsrc="([^"]+)"[^>]*\btype="module"/.exec(html);
  return match ? new URL(match[1]!, base).href : null;
}

export function runningEntryScript(): string | null {
  const script = document.querySelector<HTMLScriptElement>('script[type="module"][src]');
  return script ? script.src : null;
}

export async function newerVersionPublished(fetchPage: () => Promise<string> = defaultFetch): Promise<boolean> {
  const running = runningEntryScript();
  if (!running) return false;
  const published = entryScript(await fetchPage(), location.href);
  return published !== null && published !== running;
}

async function defaultFetch(): Promise<string> {
  const response = await fetch('/', { cache: 'no-store' });
  return response.ok ? response.text() : '';
}
