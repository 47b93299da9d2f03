// The landing page's example: four demo broadcasters, a 50 % share and the
// 3.3 % tax (income tax 3 % and local tax 10 % of it, each cut below 10 won),
// worked out beforehand; the page only animates them.

export interface DemoRow {
  name: string;
  grossKrw: number;
  shareKrw: number;
  taxKrw: number;
  netKrw: number;
}

export const DEMO_ROWS: readonly DemoRow[] = [
  { name: '바다', grossKrw: 3_280_000, shareKrw: 1_640_000, taxKrw: 54_120, netKrw: 1_585_880 },
  { name: '하늘', grossKrw: 2_150_000, shareKrw: 1_075_000, taxKrw: 35_470, netKrw: 1_039_530 },
  { name: '노을', grossKrw: 1_467_500, shareKrw: 733_750, taxKrw: 24_210, netKrw: 709_540 },
  { name: '별빛', grossKrw: 864_000, shareKrw: 432_000, taxKrw: 14_250, netKrw: 417_750 },
];

export const DEMO_STATEMENT_NUMBER = '정산-2603-0001';

/** When each phase starts counting (ms after the slide shows) and how long the count-up takes. */
export const DEMO_PHASES_MS = [400, 1100, 2900] as const;
export const COUNT_UP_MS = 820;

export function easeOutCubic(t: number): number {
  const clamped = Math.min(1, Math.max(0, t));
  return 1 - (1 - clamped) ** 3;
}

/** The shown value of a figure `elapsed` ms after its phase started. */
export function countedValue(target: number, elapsed: number): number {
  if (elapsed <= 0) return 0;
  return Math.round(target * easeOutCubic(elapsed / COUNT_UP_MS));
}

/** The landing carousel's slides and how long each stays. */
export const SLIDES = [
  { id: 'company', label: '회사 정산', seconds: 8 },
  { id: 'creator', label: '크리에이터', seconds: 6 },
  { id: 'bj-net', label: '실수령액', seconds: 5 },
  { id: 'bj-target', label: '목표 후원', seconds: 5 },
  { id: 'tax-33', label: '3.3% · 부가세', seconds: 5 },
  { id: 'quote', label: '견적서', seconds: 5 },
  { id: 'pdf-merge', label: 'PDF 합치기', seconds: 4 },
  { id: 'krw-hangul', label: '한글 금액', seconds: 4 },
] as const;
