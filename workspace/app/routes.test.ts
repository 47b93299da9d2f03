import { describe, expect, test } from 'vitest';
import { parseRoute, pathFor, routeTitle } from './routes';

describe('routes from the address', () => {
  test.each([
    ['/', '', { kind: 'home' }],
    ['/about', '', { kind: 'page', id: 'about' }],
    ['/terms/', '', { kind: 'page', id: 'terms' }],
    ['/login', '', { kind: 'auth', mode: 'login' }],
    ['/signup', '', { kind: 'auth', mode: 'signup' }],
    ['/my', '', { kind: 'my' }],
    ['/app', '', { kind: 'app' }],
    ['//app//', '', { kind: 'app' }],
    ['/tools', '?q=세금', { kind: 'tools', q: '세금' }],
    ['/tools/bj', '', { kind: 'group', id: 'bj' }],
    ['/tools/tax-33', '', { kind: 'tool', id: 'tax-33' }],
    ['/tools/no-such', '?q=pdf', { kind: 'tools', q: 'pdf', missing: 'no-such' }],
    ['/tools/bj/extra', '', { kind: 'tools', q: '', missing: 'bj/extra' }],
    ['/tools/%ED%95%9C%EA%B8%80', '', { kind: 'tools', q: '', missing: '한글' }],
    ['/tools/%E0%A4%A', '', { kind: 'tools', q: '', missing: '%E0%A4%A' }],
    ['/pricing', '', { kind: 'home' }],
    ['/app/x', '', { kind: 'home' }],
    ['/%61pp', '', { kind: 'app' }],
  ])('%s%s', (path, search, route) => {
    expect(parseRoute(path, search)).toEqual(route);
  });

  test('paths built by the shell read back as the same route', () => {
    for (const route of [
      { kind: 'home' },
      { kind: 'page', id: 'faq' },
      { kind: 'auth', mode: 'signup' },
      { kind: 'my' },
      { kind: 'app' },
      { kind: 'tool', id: 'quote' },
      { kind: 'group', id: 'office' },
      { kind: 'tools', q: '3.3% 세금' },
    ] as const) {
      const url = new URL(pathFor(route), 'http://x');
      expect(parseRoute(url.pathname, url.search)).toEqual(route);
    }
  });
});

test('window titles name the view', () => {
  expect(routeTitle({ kind: 'app' })).toBe('정산 · 모아셈');
  expect(routeTitle({ kind: 'page', id: 'faq' })).toBe('자주 묻는 질문 · 모아셈');
  expect(routeTitle({ kind: 'tool', id: 'quote' }, () => '견적서 · 거래명세서')).toBe(
    '견적서 · 거래명세서 · 무료 도구 · 모아셈',
  );
});
