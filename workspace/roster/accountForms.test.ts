import { describe, expect, test } from 'vitest';
import { accountHint, fullAccount, joinAccount, shortAccount, type AccountReader } from './accountForms';
import { deleteQuestion, objectParticle } from './AgencyEditor';

// A stand-in for the engine's account reading, enough for the display forms.
const reader: AccountReader = {
  banks: [
    { name: '국민은행', code: '004' },
    { name: '카카오뱅크', code: '090' },
  ],
  parse(text) {
    const t = text.trim();
    if (t.includes('·')) {
      const [bank = '', number = '', ...rest] = t.split(/\s*·\s*/);
      return { bank, number, holder: rest.filter(Boolean).join(' '), ok: bank !== '' && number !== '' };
    }
    const tokens = t.split(/\s+/);
    const at = tokens.findIndex((token) => /^[\d-]+$/.test(token) && token.replace(/\D/g, '').length >= 6);
    if (at < 0) return { bank: '', number: '', holder: '', ok: false };
    return {
      bank: tokens.slice(0, at).join(' '),
      number: tokens[at]!,
      holder: tokens.slice(at + 1).join(' '),
      ok: at > 0,
    };
  },
  findBank(text) {
    const key = text.replace(/\s|은행|뱅크/g, '');
    return (
      this.banks.find(
        (bank) => bank.name.replace(/은행|뱅크/g, '') === key || key.startsWith(bank.name.replace(/은행|뱅크/g, '')),
      ) ?? null
    );
  },
};

describe('account display forms', () => {
  test.each([
    ['국민 · 123-456-789012 · 바다', '국민은행 ···9012', '국민은행 · 123-456-789012 · 바다'],
    ['국민은행 가나다', '적어 둔 계좌', '국민은행 가나다'],
    ['국민 ·  · 바다', '국민은행 · 번호 없음', '국민은행 · 바다'],
    [' ·  · 바다', '은행 없음 · 번호 없음', '바다'],
    ['', '', ''],
  ])('%s', (text, short, full) => {
    expect(shortAccount(text, reader)).toBe(short);
    expect(fullAccount(text, reader)).toBe(full);
  });

  test('the editor writes the parts joined by " · "', () => {
    expect(joinAccount('국민은행', ' 123 ', '')).toBe('국민은행 · 123');
    expect(joinAccount('', '', '')).toBe('');
  });
});

describe('account hint', () => {
  const empty = { bank: '', number: '', holder: '' };
  test('an old one-line account asks to be split', () => {
    expect(accountHint('국민은행 가나다', empty, false, reader)?.text).toBe(
      '예전에 한 줄로 적은 계좌: 「국민은행 가나다」 · 은행 · 계좌번호 · 예금주로 나눠 적어 주세요',
    );
  });
  test('an unknown bank, then an odd digit count after leaving the field, then the bank code', () => {
    expect(accountHint('', { ...empty, bank: '없는' }, false, reader)).toEqual({
      text: '은행 이름을 찾지 못했어요. 대량이체 파일에 은행 코드가 비어요',
      warning: true,
    });
    expect(accountHint('', { bank: '국민은행', number: '1234', holder: '' }, false, reader)?.text).toBe(
      '국민은행 · 은행 코드 004',
    );
    expect(accountHint('', { bank: '국민은행', number: '1234', holder: '' }, true, reader)).toEqual({
      text: '계좌번호가 4자리예요. 은행 계좌번호는 보통 10~14자리예요',
      warning: true,
    });
  });
});

describe('agency deletion', () => {
  test('particles follow the last syllable', () => {
    expect(objectParticle('하늘엔터')).toBe('를');
    expect(objectParticle('별빛컴')).toBe('을');
    expect(objectParticle('ABC')).toBe('을(를)');
  });
  test('the question names members, at most three', () => {
    expect(deleteQuestion('하늘엔터', [])).toBe('「하늘엔터」를 지우면 적어 둔 엔터피 · 계좌 · 사업자번호도 사라져요');
    expect(deleteQuestion('별빛컴', ['바다', '하늘', '노을', '구름'])).toBe(
      '「별빛컴」을 지우면 소속 BJ 4명(바다 · 하늘 · 노을 외 1명)이 개인 지급으로 돌아가요',
    );
  });
});
