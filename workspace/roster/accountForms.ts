// Payee accounts as the roster shows and edits them. Reading the one-line
// text and knowing the banks are the engine's (engine/bank); the screens get
// them through an AccountReader and only arrange the parts.

export interface Bank {
  name: string;
  code: string;
}

export interface ParsedAccount {
  bank: string;
  number: string;
  holder: string;
  ok: boolean;
}

/** The engine's account reading, handed to the editors by their screen. */
export interface AccountReader {
  /** The bank table, in its order. */
  readonly banks: readonly Bank[];
  parse(text: string): ParsedAccount;
  findBank(text: string): Bank | null;
}

/** "{bank} · {number} · {holder}": the non-empty trimmed parts joined by " · ". */
export function joinAccount(bank: string, number: string, holder: string): string {
  return [bank, number, holder]
    .map((part) => part.trim())
    .filter((part) => part !== '')
    .join(' · ');
}

/** A non-empty text without "·" that cannot be read: an account written on one line in an older version. */
export function isOldOneLine(text: string, reader: AccountReader): boolean {
  const trimmed = text.trim();
  return trimmed !== '' && !trimmed.includes('·') && !reader.parse(trimmed).ok;
}

const digitsOf = (number: string) => number.replace(/\D/g, '');

/** The short form: "{bank} ···{last 4}", "적어 둔 계좌", "{bank} · 번호 없음", or "". */
export function shortAccount(text: string, reader: AccountReader): string {
  if (text.trim() === '') return '';
  if (isOldOneLine(text, reader)) return '적어 둔 계좌';
  const parsed = reader.parse(text);
  const bankName = parsed.bank ? (reader.findBank(parsed.bank)?.name ?? parsed.bank) : '';
  const digits = digitsOf(parsed.number);
  if (digits !== '') return `${bankName || '은행 없음'} ···${digits.slice(-4)}`;
  if (parsed.bank || parsed.holder) return `${bankName || '은행 없음'} · 번호 없음`;
  return '';
}

/** The full form: an old one-line text as written, else the parts joined by " · ". */
export function fullAccount(text: string, reader: AccountReader): string {
  if (isOldOneLine(text, reader)) return text.trim();
  const parsed = reader.parse(text);
  const bankName = parsed.bank ? (reader.findBank(parsed.bank)?.name ?? parsed.bank) : '';
  return joinAccount(bankName, parsed.number, parsed.holder);
}

export interface AccountHint {
  text: string;
  warning: boolean;
}

/** The line under the account fields: the first that applies. */
export function accountHint(
  stored: string,
  fields: { bank: string; number: string; holder: string },
  numberLeft: boolean,
  reader: AccountReader,
): AccountHint | null {
  const empty = fields.bank === '' && fields.number.trim() === '' && fields.holder.trim() === '';
  if (empty && isOldOneLine(stored, reader)) {
    return {
      text: `예전에 한 줄로 적은 계좌: 「${stored.trim()}」 · 은행 · 계좌번호 · 예금주로 나눠 적어 주세요`,
      warning: false,
    };
  }
  const bank = fields.bank ? reader.findBank(fields.bank) : null;
  if (fields.bank && !bank)
    return { text: '은행 이름을 찾지 못했어요. 대량이체 파일에 은행 코드가 비어요', warning: true };
  const digits = digitsOf(fields.number).length;
  if (numberLeft && fields.number.trim() !== '' && (digits < 10 || digits > 16)) {
    return { text: `계좌번호가 ${digits}자리예요. 은행 계좌번호는 보통 10~14자리예요`, warning: true };
  }
  if (bank) return { text: `${bank.name} · 은행 코드 ${bank.code}`, warning: false };
  return null;
}

/** The editor's three fields for a stored text; an old one-line account leaves them empty. */
export function accountFields(text: string, reader: AccountReader): { bank: string; number: string; holder: string } {
  if (text.trim() === '' || isOldOneLine(text, reader)) return { bank: '', number: '', holder: '' };
  const parsed = reader.parse(text);
  const bank = parsed.bank ? (reader.findBank(parsed.bank)?.name ?? parsed.bank) : '';
  return { bank, number: parsed.number, holder: parsed.holder };
}
