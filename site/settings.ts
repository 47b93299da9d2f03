// The site's settings: its public address (canonical and Open Graph links,
// the sitemap), the contact address and the operator record. Build settings
// (VITE_PUBLIC_SITE_URL, VITE_CONTACT_EMAIL, VITE_OPERATOR_*); a row without
// a value is not shown.

export interface OperatorRow {
  label: string;
  value: string;
}

type Env = Record<string, string | undefined>;

const OPERATOR_FIELDS: readonly [string, string][] = [
  ['상호', 'VITE_OPERATOR_NAME'],
  ['대표', 'VITE_OPERATOR_CEO'],
  ['사업자등록번호', 'VITE_OPERATOR_BIZNO'],
  ['통신판매업 신고번호', 'VITE_OPERATOR_MAIL_ORDER_NO'],
  ['주소', 'VITE_OPERATOR_ADDRESS'],
  ['전화', 'VITE_OPERATOR_PHONE'],
  ['메일', 'VITE_OPERATOR_EMAIL'],
  ['호스팅 제공', 'VITE_OPERATOR_HOSTING'],
];

export const DEFAULT_CONTACT = 'help@moasem.kr';

export function operatorRows(env: Env): OperatorRow[] {
  return OPERATOR_FIELDS.map(([label, key]) => ({ label, value: (env[key] ?? '').trim() })).filter((row) => row.value);
}

export const contactAddress = (env: Env) => (env.VITE_CONTACT_EMAIL ?? '').trim() || DEFAULT_CONTACT;

export const operatorName = (env: Env) => (env.VITE_OPERATOR_NAME ?? '').trim() || '운영사';
