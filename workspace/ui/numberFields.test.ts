import { describe, expect, test } from 'vitest';
import {
  acceptMoneyInput,
  acceptPercentInput,
  caretAfterDigits,
  cleanPercentText,
  moneyText,
  wonText,
} from './numberFields';

describe('percent field', () => {
  test.each([
    ['５０', '50'],
    ['12,5', '12.5'],
    ['12．55', '12.55'],
    ['3。3', '3.3'],
    ['7.125', '7.12'],
    ['1.2.3', '1.23'],
    ['007', '7'],
    ['00.5', '0.5'],
    ['.5', '0.5'],
    ['0', '0'],
    ['50 %', '50'],
    ['abc', ''],
  ])('cleans %s to %s', (raw, cleaned) => {
    expect(cleanPercentText(raw)).toBe(cleaned);
  });

  test('typing 5 at the end of 60 gives 5, not 605 or 100', () => {
    expect(acceptPercentInput('60', '605', false)).toEqual({ text: '5', value: 5 });
  });

  test('typing in the middle of a full field takes what was typed', () => {
    expect(acceptPercentInput('100', '1300', false)).toEqual({ text: '3', value: 3 });
  });

  test('pasting 250 into an empty field gives 100', () => {
    expect(acceptPercentInput('', '250', false)).toEqual({ text: '100', value: 100 });
  });

  test('an inserted part that is itself above 100 gives 100', () => {
    expect(acceptPercentInput('5', '5200', false)).toEqual({ text: '100', value: 100 });
  });

  test('a changed, not only extended, text above 100 gives 100', () => {
    expect(acceptPercentInput('60', '999', false)).toEqual({ text: '100', value: 100 });
  });

  test('an emptied field is cleared where allowed, else 0', () => {
    expect(acceptPercentInput('60', '', true)).toEqual({ text: '', value: null });
    expect(acceptPercentInput('60', '', false)).toEqual({ text: '', value: 0 });
  });

  test('values up to 100 with two decimals pass', () => {
    expect(acceptPercentInput('3', '3.3', false)).toEqual({ text: '3.3', value: 3.3 });
    expect(acceptPercentInput('10', '100', false)).toEqual({ text: '100', value: 100 });
  });
});

describe('money field', () => {
  test.each([
    ['1,234,567', 1234567],
    ['１２３원', 123],
    ['', 0],
    ['원', 0],
    ['12345678901234567', 1234567890123],
    ['-500', 500],
  ])('reads %s as %d', (raw, won) => {
    expect(acceptMoneyInput(raw)).toBe(won);
  });

  test('groups in threes', () => {
    expect(moneyText(1234567)).toBe('1,234,567');
    expect(moneyText(0)).toBe('0');
  });

  test('keeps the caret after the same digits when regrouped', () => {
    expect(caretAfterDigits('1,234', 2)).toBe(3);
    expect(caretAfterDigits('1,234', 0)).toBe(0);
    expect(caretAfterDigits('1,234', 9)).toBe(5);
  });
});

describe('won text', () => {
  test.each([
    [1234567, '1,234,567원'],
    [0, '0원'],
    [-15000, '−15,000원'],
    [999.5, '1,000원'],
  ])('%d', (won, text) => {
    expect(wonText(won)).toBe(text);
  });
});
