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
  const parts = pathname
    .split('/')
    .filter((part) => part !== '')
    .map(decodePart);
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

const PAGE_TITLES: Record<SitePageId, string> = {
  about: '모아셈 소개',
  security: '보안',
  faq: '자주 묻는 질문',
  contact: '문의하기',
  terms: '이용약관',
};

/** The window title of a route ("{view} · 모아셈"). */
export function routeTitle(route: Route, toolName: (id: string) => string | null = () => null): string {
  switch (route.kind) {
    case 'home':
      return '모아셈 · 방송 후원 정산';
    case 'app':
      return '정산 · 모아셈';
    case 'page':
      return `${PAGE_TITLES[route.id]} · 모아셈`;
    case 'auth':
      return `${route.mode === 'login' ? '로그인' : '회원가입'} · 모아셈`;
    case 'my':
      return '마이페이지 · 모아셈';
    case 'tools':
      return '무료 도구 · 모아셈';
    case 'group':
    case 'tool':
      return `${toolName(route.id) ?? '무료 도구'} · 무료 도구 · 모아셈`;
  }
}
