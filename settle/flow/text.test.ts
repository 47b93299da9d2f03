import { describe, expect, test } from 'vitest';
import { eulReul, euroRo, gwaWa, iGa } from '../../workspace/ui/particle';
import { pctText, wonText } from './format';
import { cycleLabel, nextPayDate } from './summaries';

describe('particles after a name', () => {
  test.each([
    ['팬더티비', '팬더티비를', '팬더티비로', '팬더티비와', '팬더티비가'],
    ['치지직', '치지직을', '치지직으로', '치지직과', '치지직이'],
    ['달', '달을', '달로', '달과', '달이'],
    ['SOOP', 'SOOP을(를)', 'SOOP(으)로', 'SOOP과(와)', 'SOOP이(가)'],
  ])('%s', (name, obj, dir, withWord, subject) => {
    expect(eulReul(name)).toBe(obj);
    expect(euroRo(name)).toBe(dir);
    expect(gwaWa(name)).toBe(withWord);
    expect(iGa(name)).toBe(subject);
  });
});

describe('numbers as the screen writes them', () => {
  test.each([
    [1234567, '1,234,567원'],
    [-5000, '−5,000원'],
    [0, '0원'],
  ])('won %d', (n, text) => expect(wonText(n)).toBe(text));
  test.each([
    [33.333, '33.33%'],
    [60, '60%'],
    [12.5, '12.5%'],
  ])('percent %d', (n, text) => expect(pctText(n)).toBe(text));
});

describe('pay days', () => {
  const monday = new Date(2026, 11, 21);
  test.each([
    [{ every: 'week' as const, weekday: 5 }, '2026-12-25', '매주 금요일'],
    [{ every: 'week' as const, weekday: 1 }, '2026-12-21', '매주 월요일'],
    [{ every: 'month' as const, day: 25 }, '2026-12-25', '매월 25일'],
    [{ every: 'month' as const, day: 10 }, '2027-01-10', '매월 10일'],
    [{ every: 'month' as const, day: -1 }, '2026-12-31', '매월 말일'],
  ])('%o', (cycle, next, label) => {
    expect(nextPayDate(cycle, monday)).toBe(next);
    expect(cycleLabel(cycle)).toBe(label);
  });
});
