import { describe, expect, test } from 'vitest';
import {
  applicable,
  laterMove,
  nextMove,
  openingMode,
  previousQuestion,
  primaryLabel,
  progress,
  resolve,
  shown,
  type FlowFacts,
  type QuestionId,
} from './questions';

function facts(over: Partial<FlowFacts> & { answered?: QuestionId[] } = {}): FlowFacts {
  const answered = new Set(over.answered ?? []);
  return {
    enabled: true,
    shareBasis: 'gross',
    hasSourceFeeRule: false,
    hasFile: true,
    fileComputed: true,
    p2pCount: null,
    ranksApply: false,
    unassignedCount: 0,
    defaultRateText: null,
    isAnswered: (id) => answered.has(id),
    ...over,
  };
}

const ALL_STORED: QuestionId[] = [
  'platform',
  'season',
  'company',
  'rate',
  'agencyFee',
  'rates',
  'agency',
  'mc',
  'tax',
  'extras',
  'payday',
];

describe('which questions apply', () => {
  test.each([
    [
      'payout off: platform, file and the ownerless donations',
      facts({ enabled: false, unassignedCount: 2 }),
      ['platform', 'file', 'unassigned'],
    ],
    ['payout off, nothing ownerless', facts({ enabled: false }), ['platform', 'file']],
    [
      'gross basis without fee rules: no fees question',
      facts(),
      [
        'platform',
        'file',
        'season',
        'company',
        'rate',
        'agencyFee',
        'rates',
        'agency',
        'mc',
        'tax',
        'extras',
        'payday',
      ],
    ],
    [
      'net basis: fees, no exchange code',
      facts({ shareBasis: 'net', hasSourceFeeRule: true }),
      ['platform', 'file', 'season', 'fees', 'rate', 'agencyFee', 'rates', 'agency', 'mc', 'tax', 'extras', 'payday'],
    ],
    [
      'no file yet: no per-broadcaster rates',
      facts({ hasFile: false, fileComputed: false }),
      ['platform', 'file', 'season', 'company', 'rate', 'agencyFee', 'agency', 'mc', 'tax', 'extras', 'payday'],
    ],
  ])('%s', (_label, f, expected) => {
    expect(applicable(f)).toEqual(expected);
  });

  test('P2P and ranks join when the file has them', () => {
    const f = facts({ p2pCount: 3, ranksApply: true, unassignedCount: 1 });
    expect(applicable(f)).toContain('p2p');
    expect(applicable(f)).toContain('ranks');
    // The flow never stands on the per-window questions other than the file.
    expect(shown(f)).not.toContain('ranks');
    expect(shown(f)).not.toContain('unassigned');
    expect(shown(f)).toContain('file');
  });
});

describe('moving through the flow', () => {
  test('a first visit without a file opens at the platform; choosing it moves to the file', () => {
    const f = facts({ hasFile: false, fileComputed: false });
    expect(openingMode(f, null, null)).toEqual({ to: 'platform' });
    expect(resolve('file', f, 'platform')).toEqual({ to: 'file' });
  });

  test('the file whose overview was shown opens the overview, unanswered questions or not', () => {
    expect(openingMode(facts(), '3회차.csv', '3회차.csv')).toEqual({ leave: true });
    expect(openingMode(facts({ answered: ['platform'] }), null, '3회차.csv')).toEqual({ to: 'season' });
    expect(openingMode(facts({ answered: ALL_STORED }), null, '3회차.csv')).toEqual({ leave: true });
  });

  test('"다음" before the per-window questions moves past them to the next stored unanswered one', () => {
    const f = facts({
      ranksApply: true,
      unassignedCount: 2,
      answered: ['platform', 'season', 'company', 'rate', 'agencyFee', 'rates', 'agency', 'mc'],
    });
    // tax is being left: it counts as answered for the move.
    const after = { ...f, isAnswered: (id: QuestionId) => id === 'tax' || f.isAnswered(id) };
    expect(nextMove('tax', after)).toEqual({ to: 'extras' });
  });

  test('"다음" on the last unanswered question leaves the flow', () => {
    const answered = ALL_STORED.filter((id) => id !== 'payday');
    const f = facts({ answered: [...answered, 'payday'] });
    expect(nextMove('payday', f)).toEqual({ leave: true });
    expect(primaryLabel('payday', facts({ answered }))).toBe('한눈에 보기');
    expect(primaryLabel('rate', facts({ answered: ['platform'] }))).toBe('다음');
  });

  test('"나중에 할게요" skips to the next shown unanswered question without marking', () => {
    const f = facts({ answered: ['platform', 'company'] });
    expect(laterMove('season', f)).toEqual({ to: 'rate' });
    expect(f.isAnswered('season')).toBe(false);
  });

  test('a move to a stored question when nothing stored is unanswered leaves the flow', () => {
    const f = facts({ answered: ALL_STORED });
    expect(resolve('rate', f)).toEqual({ leave: true });
    // ...but the question being left counts as unanswered.
    expect(resolve('rate', f, 'season')).toEqual({ to: 'rate' });
  });

  test('the count runs over the shown questions; "이전" goes to the shown one before', () => {
    const f = facts({ unassignedCount: 3 });
    expect(progress('file', f)).toEqual({ n: 2, total: 12 });
    expect(progress('payday', f)).toEqual({ n: 12, total: 12 });
    expect(previousQuestion('season', f)).toBe('file');
    expect(previousQuestion('platform', f)).toBeNull();
  });
});
