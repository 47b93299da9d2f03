import { describe, expect, it } from 'vitest';
import type { BroadcasterLine } from '../../session/web/session_types';
import { measuredRows, tableFitKey } from './table_fit';

const line = (name: string, net: string, amount = '100,000원'): BroadcasterLine =>
  ({ name, net, amount, base: '100,000원', extras: '없음' }) as BroadcasterLine;

const lines = [line('바다', '45,000원'), line('하늘구름별빛', '9,000원'), line('숲', '1,234,567,890원')];

describe('tableFitKey', () => {
  it.each([
    ['a shorter figure of another row', [line('바다', '46,000원'), lines[1], lines[2]], true],
    ['the same texts in another order', [lines[2], lines[0], lines[1]], true],
    ['a longer name', [...lines, line('하늘구름별빛바람', '1원')], false],
    ['a longer amount', [...lines, line('강', '12,345,678,901원')], false],
  ])('%s → same key: %s', (_, other, same) => {
    expect(tableFitKey(other, false, 1440) === tableFitKey(lines, false, 1440)).toBe(same);
  });

  it('differs with agencies and with the window width', () => {
    expect(tableFitKey(lines, true, 1440)).not.toBe(tableFitKey(lines, false, 1440));
    expect(tableFitKey(lines, false, 1500)).not.toBe(tableFitKey(lines, false, 1440));
  });
});

describe('measuredRows', () => {
  it('names the rows with the longest name and the longest amount', () => {
    expect([...measuredRows(lines)].sort()).toEqual([1, 2]);
    expect(measuredRows([])).toEqual(new Set());
  });
});
