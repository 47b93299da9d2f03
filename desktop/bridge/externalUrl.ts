// Only these schemes are handed to the system or a new browsing context;
// anything else (javascript:, file:, data:, blob:, app-internal) is ignored.
const EXTERNAL_SCHEMES = new Set(['http:', 'https:', 'mailto:', 'tel:']);

/** The absolute URL when it may be opened outside the page, else null. */
export function externalUrl(url: string): string | null {
  let parsed: URL;
  try {
    parsed = new URL(url);
  } catch {
    return null;
  }
  return EXTERNAL_SCHEMES.has(parsed.protocol) ? parsed.href : null;
}
