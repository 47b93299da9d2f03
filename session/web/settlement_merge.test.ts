import { describe, expect, it } from 'vitest';
import type { SettlementChangeAnswer, SettlementResult } from './session_types';
import { emptyHeld, SettlementGap, takeSettlementAnswer } from './settlement_merge';

const row = (name: string, netPay: number) => ({ name, netPay, shareKrw: netPay, autoNotes: [] as string[] });
const settlement = (rows: ReturnType<typeof row>[], total: number) =>
  ({
    config: { season: '3월' },
    rows,
    recipients: rows.map((r) => ({ name: r.name, transferKrw: r.netPay })),
    checks: [],
    summary: { netTransferTotal: total },
  }) as unknown as SettlementResult;

const full = (result: SettlementResult, revision: number, state?: object): SettlementChangeAnswer => ({
  result,
  passKey: '3월',
  revision,
  ...(state ? { state: JSON.stringify(state) } : {}),
});

describe('settlement answers of a session opened with changes', () => {
  it('puts a change in place and keeps what did not change', () => {
    const held = emptyHeld();
    const first = takeSettlementAnswer(held, full(settlement([row('별빛', 100), row('달빛', 50)], 150), 1));
    const next = takeSettlementAnswer(held, {
      change: {
        base: 1,
        revision: 2,
        rowCount: 2,
        rows: [{ at: 1, set: { netPay: 70, shareKrw: 70 } }],
        recipientCount: 2,
        recipients: [{ at: 1, set: { transferKrw: 70 } }],
        checkCount: 1,
        checks: [{ at: 0, check: { type: '계좌없음', name: '달빛', amount: 70, note: '' } }],
        excluded: null,
        summary: { netTransferTotal: 170 } as SettlementResult['summary'],
      },
      passKey: '3월',
    });
    expect(next.result).toEqual({
      ...settlement([row('별빛', 100), { ...row('달빛', 70) }], 170),
      checks: [{ type: '계좌없음', name: '달빛', amount: 70, note: '' }],
    });
    expect(next.result!.rows[0]).toBe(first.result!.rows[0]);
    expect(next.result!.rows[1]).not.toBe(first.result!.rows[1]);
    expect(first.result!.rows[1].netPay).toBe(50); // the earlier answer is not touched
    expect(next.revision).toBe(2);
    expect('state' in next).toBe(false);
  });

  it('grows and shrinks the lists, replaces whole rows and drops members', () => {
    const held = emptyHeld();
    takeSettlementAnswer(held, full(settlement([row('별빛', 100), row('달빛', 50)], 150), 1));
    const grown = takeSettlementAnswer(held, {
      change: {
        base: 1,
        revision: 2,
        rowCount: 3,
        rows: [
          { at: 0, set: {}, drop: ['autoNotes'] },
          { at: 2, row: row('햇빛', 10) as never },
        ],
        recipientCount: 1,
        recipients: [],
        checkCount: 0,
        checks: [],
        excluded: ['바다'],
        summary: { netTransferTotal: 160 } as SettlementResult['summary'],
      },
      passKey: '3월',
    });
    expect(grown.result!.rows.map((r) => r.name)).toEqual(['별빛', '달빛', '햇빛']);
    expect('autoNotes' in grown.result!.rows[0]).toBe(false);
    expect(grown.result!.recipients.map((r) => r.name)).toEqual(['별빛']);
    expect(Object.keys(grown.result!)).toEqual(['config', 'rows', 'recipients', 'checks', 'excluded', 'summary']);
  });

  it('refuses a change that is not based on what it holds, leaving it as it was', () => {
    const held = emptyHeld();
    takeSettlementAnswer(held, full(settlement([row('별빛', 100)], 100), 3));
    const before = { ...held };
    const change: SettlementChangeAnswer = {
      change: {
        base: 2,
        revision: 4,
        rowCount: 1,
        rows: [],
        recipientCount: 1,
        recipients: [],
        checkCount: 0,
        checks: [],
        excluded: null,
        summary: { netTransferTotal: 100 } as SettlementResult['summary'],
      },
      passKey: '3월',
    };
    expect(() => takeSettlementAnswer(held, change)).toThrow(SettlementGap);
    expect(held).toEqual(before);
    expect(() => takeSettlementAnswer(emptyHeld(), change)).toThrow(SettlementGap);
  });

  it('puts state changes over the state text it holds', () => {
    const held = emptyHeld();
    const state = {
      v: 2,
      enabled: true,
      config: { defaultRatePct: 50 },
      rules: { 별빛: { ratePct: 40 }, 달빛: {} },
      aliases: { a: 'b' },
    };
    takeSettlementAnswer(held, full(settlement([], 0), 1, state));
    const next = takeSettlementAnswer(held, {
      change: {
        base: 1,
        revision: 2,
        rowCount: 0,
        rows: [],
        recipientCount: 0,
        recipients: [],
        checkCount: 0,
        checks: [],
        excluded: null,
        summary: { netTransferTotal: 0 } as SettlementResult['summary'],
      },
      passKey: '3월',
      stateChange: {
        base: 1,
        set: { config: { defaultRatePct: 55 }, aliases: null },
        rules: { 달빛: null, 햇빛: { ratePct: 1 } },
      },
    });
    expect(JSON.parse(next.state!)).toEqual({
      v: 2,
      enabled: true,
      config: { defaultRatePct: 55 },
      rules: { 별빛: { ratePct: 40 }, 햇빛: { ratePct: 1 } },
    });
    // A state change on another base is out of step.
    expect(() =>
      takeSettlementAnswer(held, {
        result: null,
        revision: 3,
        passKey: '',
        stateChange: { base: 1, set: {}, rules: {} },
      }),
    ).toThrow(SettlementGap);
  });
});
