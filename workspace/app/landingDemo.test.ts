import { expect, test } from 'vitest';
import { COUNT_UP_MS, countedValue, DEMO_ROWS, easeOutCubic, SLIDES } from './landingDemo';

test('demo rows follow the 50 % share and the 3.3 % tax cut below 10 won', () => {
  for (const row of DEMO_ROWS) {
    expect(row.shareKrw).toBe(Math.ceil(row.grossKrw / 2));
    const income = Math.floor((row.shareKrw * 3) / 100 / 10) * 10;
    const local = Math.floor(income / 10 / 10) * 10;
    expect(row.taxKrw).toBe(income + local);
    expect(row.netKrw).toBe(row.shareKrw - row.taxKrw);
  }
});

test('figures count up with an ease-out cubic and land on the target', () => {
  expect(countedValue(1000, 0)).toBe(0);
  expect(countedValue(1000, COUNT_UP_MS / 2)).toBe(Math.round(1000 * easeOutCubic(0.5)));
  expect(countedValue(1000, COUNT_UP_MS)).toBe(1000);
  expect(countedValue(1000, COUNT_UP_MS * 3)).toBe(1000);
});

test('eight slides with their own durations', () => {
  expect(SLIDES.map((slide) => [slide.label, slide.seconds])).toEqual([
    ['회사 정산', 8],
    ['크리에이터', 6],
    ['실수령액', 5],
    ['목표 후원', 5],
    ['3.3% · 부가세', 5],
    ['견적서', 5],
    ['PDF 합치기', 4],
    ['한글 금액', 4],
  ]);
});
