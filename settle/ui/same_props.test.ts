import { describe, expect, it } from 'vitest';
import { sameData, samePropsBy } from './same_props';

describe('sameData', () => {
  it.each([
    [{ net: '1,000원', badges: ['합침'] }, { net: '1,000원', badges: ['합침'] }, true],
    [{ net: '1,000원', badges: ['합침'] }, { net: '1,001원', badges: ['합침'] }, false],
    [{ badges: [{ text: '보류', tone: 'bad' }] }, { badges: [{ text: '보류', tone: 'muted' }] }, false],
    [{ note: undefined }, {}, false],
    [['a'], { 0: 'a' }, false],
    [null, {}, false],
    [0, 0, true],
  ])('%j and %j → %s', (a, b, same) => {
    expect(sameData(a, b)).toBe(same);
  });
});

describe('samePropsBy', () => {
  const onOpen = () => {};
  const controller = {};
  const same = samePropsBy<{ line: object; controller: object; onOpen: () => void }>(['line']);

  it('compares the named props by content and the others by identity', () => {
    expect(same({ line: { net: 1 }, controller, onOpen }, { line: { net: 1 }, controller, onOpen })).toBe(true);
    expect(same({ line: { net: 1 }, controller, onOpen }, { line: { net: 2 }, controller, onOpen })).toBe(false);
    expect(same({ line: { net: 1 }, controller, onOpen }, { line: { net: 1 }, controller: {}, onOpen })).toBe(false);
    expect(same({ line: { net: 1 }, controller, onOpen }, { line: { net: 1 }, controller, onOpen: () => {} })).toBe(
      false,
    );
  });
});
