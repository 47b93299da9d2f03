import { describe, expect, test, vi } from 'vitest';
import {
  checkKeySetting,
  newKeySetting,
  normaliseRecoveryKey,
  open,
  openText,
  passwordKey,
  randomBytes,
  recoveryKeyText,
  recoveryWrappingKey,
  sealText,
} from './crypto';
import { createSyncEngine, type SaveAnswer } from './syncEngine';

describe('vault crypto', () => {
  test('seal and open round trip; another key fails', async () => {
    const key = randomBytes(32);
    const sealed = await sealText(key, '모아셈');
    expect(await openText(key, sealed)).toBe('모아셈');
    await expect(open(randomBytes(32), sealed)).rejects.toThrow();
  });

  test('password keys follow the key setting', async () => {
    const setting = newKeySetting(1000);
    const a = await passwordKey('correct horse', setting);
    expect(await passwordKey('correct horse', setting)).toEqual(a);
    expect(await passwordKey('wrong horse!', setting)).not.toEqual(a);
  });

  test.each([
    [{ alg: 'PBKDF2-SHA256', iter: 999, salt: btoa('x'.repeat(16)) }, 'PBKDF2-SHA256 · 999회'],
    [{ alg: 'PBKDF2-SHA256', iter: 10000001, salt: btoa('x'.repeat(16)) }, 'PBKDF2-SHA256 · 10000001회'],
    [{ alg: 'PBKDF2-SHA256', iter: 1000, salt: btoa('x'.repeat(15)) }, 'PBKDF2-SHA256 · 1000회'],
    [{ alg: 'scrypt', iter: 1000, salt: btoa('x'.repeat(16)) }, 'scrypt · 1000회'],
  ])('key setting %j is refused', (setting, shown) => {
    expect(() => checkKeySetting(setting)).toThrow(`보관함 형식이 맞지 않아요 (열쇠 설정 ${shown})`);
  });

  test('recovery key: 8 groups of 4 Crockford symbols; typed forms open alike', async () => {
    const key = recoveryKeyText(new Uint8Array(20).fill(0xff));
    expect(key).toBe('ZZZZ-ZZZZ-ZZZZ-ZZZZ-ZZZZ-ZZZZ-ZZZZ-ZZZZ');
    const zeros = recoveryKeyText(new Uint8Array(20));
    expect(zeros).toBe('0000-0000-0000-0000-0000-0000-0000-0000');
    expect(recoveryKeyText()).toMatch(/^([0-9A-HJKMNP-TV-Z]{4}-){7}[0-9A-HJKMNP-TV-Z]{4}$/);
    expect(normaliseRecoveryKey(' oo1l i0-0\t0 ')).toBe('00111000');
    expect(await recoveryWrappingKey('ab12 cd34 ef56 gh78 jk9m np0q rstv wxyz')).toEqual(
      await recoveryWrappingKey('AB12-CD34-EF56-GH78-JK9M-NP0Q-RSTV-WXYZ'),
    );
  });
});

function harness(answers: SaveAnswer[]) {
  vi.useFakeTimers();
  const sent: [string, number][] = [];
  const statuses: string[] = [];
  const dirty: (number | null)[] = [];
  const engine = createSyncEngine({
    rev: 7,
    lastSaved: 'A',
    save: async (text, rev) => {
      sent.push([text, rev]);
      return answers.shift() ?? { kind: 'saved', rev: rev + 1, at: 't' };
    },
    onStatus: (s) => statuses.push(s.kind),
    onDirty: (r) => dirty.push(r),
  });
  return { engine, sent, statuses, dirty };
}

describe('sync engine', () => {
  test('a burst of edits gives one save after the pause', async () => {
    const { engine, sent, dirty } = harness([]);
    engine.push('B');
    await vi.advanceTimersByTimeAsync(1000);
    engine.push('C');
    await vi.advanceTimersByTimeAsync(1199);
    expect(sent).toEqual([]);
    await vi.advanceTimersByTimeAsync(1);
    expect(sent).toEqual([['C', 7]]);
    expect(engine.rev).toBe(8);
    expect(dirty).toEqual([7, null]);
    vi.useRealTimers();
  });

  test('undoing back to the saved text clears the marker without a request', async () => {
    const { engine, sent, dirty } = harness([]);
    engine.push('B');
    engine.push('A');
    await vi.advanceTimersByTimeAsync(1200);
    expect(sent).toEqual([]);
    expect(dirty).toEqual([7, null]);
    vi.useRealTimers();
  });

  test('failed saves are retried after 5, 15, 30, then every 60 seconds', async () => {
    const error = { kind: 'error', error: 'HTTP 500' } as const;
    const { engine, sent } = harness([error, error, error, error, error]);
    engine.push('B');
    const at: number[] = [];
    const start = Date.now();
    for (let i = 0; i < 6; i++) {
      const before = sent.length;
      while (sent.length === before) await vi.advanceTimersByTimeAsync(1000);
      at.push((Date.now() - start) / 1000);
    }
    expect(at).toEqual([1.2, 6.2, 21.2, 51.2, 111.2, 171.2].map((s) => Math.ceil(s)));
    vi.useRealTimers();
  });

  test('a conflict stops saving until reset', async () => {
    const { engine, sent, statuses } = harness([{ kind: 'conflict' }]);
    engine.push('B');
    await vi.advanceTimersByTimeAsync(1200);
    engine.push('C');
    await vi.advanceTimersByTimeAsync(5000);
    expect(sent.length).toBe(1);
    expect(statuses.at(-1)).toBe('conflict');
    engine.reset(9, 'C');
    engine.push('D');
    await vi.advanceTimersByTimeAsync(1200);
    expect(sent.at(-1)).toEqual(['D', 9]);
    vi.useRealTimers();
  });
});
