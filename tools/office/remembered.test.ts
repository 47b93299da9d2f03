import { describe, expect, it } from 'vitest';
import { afterMemberChange, stringFieldsRecord } from './remembered';

describe('a remembered record on a member change', () => {
  it.each([
    [null, null, false, 'empty'],
    ['a', null, false, 'empty'],
    ['a', 'b', false, 'empty'],
    ['a', 'b', true, 'load'],
    [null, 'b', true, 'load'],
    [null, 'b', false, 'keep'],
  ] as const)('%s → %s (stored: %s) gives %s', (before, next, stored, outcome) => {
    expect(afterMemberChange(before, next, stored)).toBe(outcome);
  });
});

describe('a record of string fields', () => {
  const payer = stringFieldsRecord('k', ['name', 'ceo', 'tel'] as const);
  it('reads back only string values', () => {
    expect(payer.read('{"name":"모아","ceo":3,"tel":null,"extra":"x"}')).toEqual({ name: '모아', ceo: '', tel: '' });
    expect(payer.read('not json')).toBeNull();
    expect(payer.read('[1]')).toBeNull();
  });
  it('is removed when every field is blank', () => {
    expect(payer.write({ name: '  ', ceo: '', tel: '' })).toBeNull();
    expect(payer.write({ name: '', ceo: '김', tel: '' })).toBe('{"name":"","ceo":"김","tel":""}');
  });
});
