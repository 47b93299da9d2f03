import { expect, test } from 'vitest';
import { rememberLoginReturn, takeLoginReturn } from './loginReturn';

function memory() {
  const items = new Map<string, string>();
  return {
    items,
    getItem: (k: string) => items.get(k) ?? null,
    setItem: (k: string, v: string) => void items.set(k, v),
    removeItem: (k: string) => void items.delete(k),
  };
}

test('only paths starting with a single "/" are stored or used', () => {
  const storage = memory();
  for (const bad of ['//evil.example/x', 'https://evil.example', '/\\evil', 'app']) {
    rememberLoginReturn(storage, bad);
    expect(storage.items.size).toBe(0);
  }
  storage.items.set('mo-login-return', '//evil.example');
  expect(takeLoginReturn(storage, '/')).toBeNull();
});

test('the stored path is opened once, unless it is where the window already is', () => {
  const storage = memory();
  rememberLoginReturn(storage, '/tools/quote?q=1');
  expect(takeLoginReturn(storage, '/app')).toBe('/tools/quote?q=1');
  expect(takeLoginReturn(storage, '/app')).toBeNull();
  rememberLoginReturn(storage, '/app');
  expect(takeLoginReturn(storage, '/app')).toBeNull();
});
