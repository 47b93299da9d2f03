// What the address shows: derived from the path and query on every history
// change, never stored.

import { toolCatalogue, type ToolCatalogue } from './toolIds';

export const SITE_PAGES = ['about', 'security', 'faq', 'contact', 'terms'] as const;
export type SitePageId = (typeof SITE_PAGES)[number];

export type Route =
  | { kind: 'home' }
  | { kind: 'page'; id: SitePageId }
  | { kind: 'auth'; mode: 'login' | 'signup' }
  | { kind: 'my' }
  | { kind: 'app' }
  | { kind: 'tools'; q: string; missing?: string }
  | { kind: 'group'; id: string }
  | { kind: 'tool'; id: string };

function decodePart(part: string): string {
  try {
    return decodeURIComponent(part);
  } catch {
    return part;
  }
}

export function parseRoute(pathname: string, search = '', catalogue: ToolCatalogue = toolCatalogue): Route {
  const parts = pathname.split('/').filter((part) => part !== '').map(decodePart);
  const first = parts[0];
  if (first === undefined) return { kind: 'home' };
  if (first === 'tools') {
    const q = new URLSearchParams(search).get('q') ?? '';
    if (parts.length === 1) return { kind: 'tools', q };
    const id = parts[1]!;
    if (parts.length === 2 && catalogue.isGroup(id)) return { kind: 'group', id };
    if (parts.length === 2 && catalogue.isTool(id)) return { kind: 'tool', id };
    return { kind: 'tools', q, missing: parts.slice(1).join('/') };
  }
  if (parts.length !== 1) return { kind: 'home' };
  if ((SITE_PAGES as readonly string[]).includes(first)) return { kind: 'page', id: first as SitePageId };
  if (first === 'login' || first === 'signup') return { kind: 'auth', mode: first };
  if (first === 'my') return { kind: 'my' };
  if (first === 'app') return { kind: 'app' };
  return { kind: 'home' };
}

/** The path the shell builds for a route. */
export function pathFor(route: Route): string {
  switch (route.kind) {
    case 'home':
      return '/';
    case 'page':
      return `/${route.id}`;
    case 'auth':
      return `/${route.mode}`;
    case 'my':
      return '/my';
    case 'app':
      return '/app';
    case 'group':
    case 'tool':
      return `/tools/${encodeURIComponent(route.id)}`;
    case 'tools':
      return route.q ? `/tools?q=${encodeURIComponent(route.q)}` : '/tools';
  }
}

/** Frames: the app gets its top bar, everything else the site header and footer. */
export function isAppRoute(route: Route): boolean {
  return route.kind === 'app';
}
