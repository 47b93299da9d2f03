// @vitest-environment happy-dom
import { h, render } from 'preact';
import { describe, expect, it } from 'vitest';
import { deferredRow, type DeferredRowProps } from './deferred_rows';
import { samePropsBy } from './same_props';

interface LineProps {
  line: { name: string; net: string };
}

const Line = deferredRow(
  ({ line, rowRef }: LineProps & DeferredRowProps) => h('li', { ref: rowRef, 'data-name': line.name }, line.net),
  samePropsBy<LineProps>(['line']),
);

function show(root: HTMLElement, nets: string[]) {
  render(
    h(
      'ul',
      null,
      nets.map((net, i) => h(Line, { key: `bj${i}`, line: { name: `bj${i}`, net } })),
    ),
    root,
  );
}

const texts = (root: HTMLElement) => Array.from(root.querySelectorAll('li'), (li) => li.textContent);
const skip = (root: HTMLElement, name: string, skipped: boolean) =>
  root
    .querySelector(`[data-name="${name}"]`)!
    .dispatchEvent(Object.assign(new Event('contentvisibilityautostatechange'), { skipped }));
const settle = (ms = 0) => new Promise((done) => setTimeout(done, ms));

describe('deferredRow', () => {
  it('draws rows in view at once and a row the browser skips when it comes back into view', async () => {
    const root = document.createElement('div');
    show(root, ['1원', '2원', '3원']);
    skip(root, 'bj1', true);
    show(root, ['10원', '20원', '30원']);
    expect(texts(root)).toEqual(['10원', '2원', '30원']);
    skip(root, 'bj1', false);
    await settle();
    expect(texts(root)).toEqual(['10원', '20원', '30원']);
  });

  it('brings a skipped row up to date on its own soon after, with the latest answer', async () => {
    const root = document.createElement('div');
    show(root, ['1원', '2원']);
    skip(root, 'bj0', true);
    show(root, ['5원', '6원']);
    show(root, ['7원', '8원']);
    expect(texts(root)).toEqual(['1원', '8원']);
    await settle(700);
    expect(texts(root)).toEqual(['7원', '8원']);
  });

  it('leaves a row whose answer is the same as it was', () => {
    const root = document.createElement('div');
    show(root, ['1원']);
    const before = root.querySelector('li');
    show(root, ['1원']);
    expect(root.querySelector('li')).toBe(before);
    expect(texts(root)).toEqual(['1원']);
  });
});
