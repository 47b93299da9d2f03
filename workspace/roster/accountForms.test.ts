import { describe, expect, test } from 'vitest';
import { accountReaderOver, type RosterCall } from './accountForms';
import { deleteQuestion } from './AgencyEditor';

describe('the account reader', () => {
  test('asks the bank table once, and again after a failure', async () => {
    const asked: string[] = [];
    let fail = true;
    const call = (async (op: string) => {
      asked.push(op);
      if (fail) throw new Error('엔진이 멈췄어요. 파일을 다시 올려 주세요');
      return { banks: [{ name: '국민은행', code: '004' }] };
    }) as RosterCall;
    const reader = accountReaderOver(call);
    await expect(reader.banks()).rejects.toThrow('엔진이 멈췄어요');
    fail = false;
    expect(await reader.banks()).toEqual([{ name: '국민은행', code: '004' }]);
    await reader.banks();
    expect(asked).toEqual(['bankTable', 'bankTable']);
  });
});

describe('agency deletion', () => {
  test('the question takes its particle from the last syllable and names at most three members', () => {
    expect(deleteQuestion('하늘엔터', [])).toBe('「하늘엔터」를 지우면 적어 둔 엔터피 · 계좌 · 사업자번호도 사라져요');
    expect(deleteQuestion('ABC', [])).toBe('「ABC」을(를) 지우면 적어 둔 엔터피 · 계좌 · 사업자번호도 사라져요');
    expect(deleteQuestion('별빛컴', ['바다', '하늘', '노을', '구름'])).toBe(
      '「별빛컴」을 지우면 소속 BJ 4명(바다 · 하늘 · 노을 외 1명)이 개인 지급으로 돌아가요',
    );
  });
});
