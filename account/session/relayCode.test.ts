import { expect, test } from 'vitest';
import { relayCode } from './relayCode';

const code = '123e4567-e89b-12d3-a456-426614174000';

test.each([
  [code, code],
  [`  ${code.toUpperCase()}  `, code],
  [`http://127.0.0.1:8787/desktop-login.html?code=${code}`, code],
  [`https://x/desktop-login.html?state=1&code=${code.toUpperCase()}&y=2`, code],
  [code.slice(0, 35), null],
  ['hello', null],
  [`https://x/?code=zz${code}`, null],
])('%s', (text, expected) => {
  expect(relayCode(text)).toBe(expected);
});
