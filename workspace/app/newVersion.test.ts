import { expect, test } from 'vitest';
import { entryScript } from './newVersion';

test('the entry script is the module script of the page', () => {
  const html =
    '<head><script type="module" crossorigin src="/assets/index-AbC12345.js"></script><link rel="stylesheet" href="/assets/index-x.css"></head>';
  expect(entryScript(html, 'http://127.0.0.1:8080/app')).toBe('http://127.0.0.1:8080/assets/index-AbC12345.js');
  expect(entryScript('<p>no scripts</p>', 'http://x/')).toBeNull();
});
