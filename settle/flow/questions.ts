// The settlement questions: their order, texts, when each applies, and how
// the question flow moves between them. Pure functions over what the
// controller holds.

export type QuestionId =
  | 'platform'
  | 'file'
  | 'season'
  | 'fees'
  | 'company'
  | 'rate'
  | 'agencyFee'
  | 'rates'
  | 'agency'
  | 'p2p'
  | 'mc'
  | 'tax'
  | 'ranks'
  | 'unassigned'
  | 'extras'
  | 'payday';

export const QUESTION_ORDER: QuestionId[] = [
  'platform',
  'file',
  'season',
  'fees',
  'company',
  'rate',
  'agencyFee',
  'rates',
  'agency',
  'p2p',
  'mc',
  'tax',
  'ranks',
  'unassigned',
  'extras',
  'payday',
];

/** Questions whose answers last for the window only. */
export const PER_WINDOW: ReadonlySet<string> = new Set(['file', 'unassigned', 'ranks']);

export const LABELS: Record<QuestionId, string> = {
  platform: '플랫폼',
  file: '후원 파일',
  season: '시즌 이름',
  fees: '수수료',
  company: '환전율 (코드)',
  rate: '기본 지급률',
  agencyFee: '기본 엔터피',
  rates: 'BJ별 지급률',
  agency: '엔터 (소속사)',
  p2p: 'P2P 사이트 후원',
  mc: 'MC비',
  tax: '세금',
  ranks: '직급 상금',
  unassigned: '주인 없는 후원',
  extras: '더하고 빼는 돈',
  payday: '정산일',
};

/** What the flow needs to know about the current state. */
export interface FlowFacts {
  enabled: boolean;
  shareBasis: 'gross' | 'net';
  hasSourceFeeRule: boolean;
  hasFile: boolean;
  /** A file is loaded and computed without error. */
  fileComputed: boolean;
  /** Count of P2P donations when the payout summary has a P2P part, else null. */
  p2pCount: number | null;
  /** The file has rounds or file ranks, or rank prizes exist. */
  ranksApply: boolean;
  unassignedCount: number;
  defaultRateText: string | null;
  isAnswered(id: QuestionId): boolean;
}

export function applies(id: QuestionId, f: FlowFacts): boolean {
  switch (id) {
    case 'platform':
    case 'file':
      return true;
    case 'fees':
      return f.enabled && (f.shareBasis === 'net' || f.hasSourceFeeRule);
    case 'company':
      return f.enabled && f.shareBasis !== 'net';
    case 'rates':
      return f.enabled && f.fileComputed;
    case 'p2p':
      return f.enabled && f.p2pCount !== null;
    case 'ranks':
      return f.enabled && f.fileComputed && f.ranksApply;
    case 'unassigned':
      return f.fileComputed && f.unassignedCount > 0;
    default:
      return f.enabled;
  }
}

export function applicable(f: FlowFacts): QuestionId[] {
  return QUESTION_ORDER.filter((id) => applies(id, f));
}

/** The questions the flow shows: per-window questions other than the file never stand as the current one. */
export function shown(f: FlowFacts): QuestionId[] {
  return applicable(f).filter((id) => id === 'file' || !PER_WINDOW.has(id));
}

export function unanswered(id: QuestionId, f: FlowFacts): boolean {
  return id === 'file' ? !f.hasFile : !f.isAnswered(id);
}

export function questionText(id: QuestionId, f: FlowFacts): string {
  switch (id) {
    case 'platform':
      return '어느 플랫폼 방송을 정산할까요?';
    case 'file':
      return '후원 파일을 올려 주세요';
    case 'season':
      return '시즌 이름을 정해 주세요';
    case 'fees':
      return '후원 수수료가 이렇게 맞나요?';
    case 'company':
      return '플랫폼이 회사에 몇 %를 정산해 주나요?';
    case 'rate':
      return '대부분의 BJ에게 몇 %를 주나요?';
    case 'agencyFee':
      return '대부분의 엔터에게 몇 %를 주나요?';
    case 'rates':
      return '지급률이 다른 BJ가 있나요?';
    case 'agency':
      return '엔터(소속사)를 통해 받는 BJ가 있나요?';
    case 'p2p':
      return `P2P 사이트 아이디 후원이 ${(f.p2pCount ?? 0).toLocaleString('ko-KR')}건 있어요. 엔터피를 줄까요?`;
    case 'mc':
      return 'MC비를 받는 사람이 있나요?';
    case 'tax':
      return '대부분의 BJ는 세금을 어떻게 떼나요?';
    case 'ranks':
      return '직급별 상금이 있나요?';
    case 'unassigned':
      return `BJ가 정해지지 않은 후원이 ${f.unassignedCount.toLocaleString('ko-KR')}건 있어요. 누구 것인가요?`;
    case 'extras':
      return '따로 더하거나 뺄 돈이 있나요?';
    case 'payday':
      return '정산은 언제 해 주시나요?';
  }
}

export function hintText(id: QuestionId, f: FlowFacts): string {
  switch (id) {
    case 'platform':
      return '고르면 그 플랫폼 규칙(수량 단위, 수수료, 지급 기준)이 한 번에 들어가요. 지급률 · 엔터 · BJ 설정은 플랫폼마다 따로 기억해요.';
    case 'file':
      return '팬더티비 CSV, 위플랩 방송 엑셀, 스트림 도네이트 엑셀(.xlsx). 여러 회차 파일을 한 번에 넣어도 돼요. 스트림 도네이트는 팬더티비 · 유튜브 · 치지직 파일을 알아서 가려요.';
    case 'season':
      return '엑셀 파일 이름과 정산서 제목에 들어가요.';
    case 'fees':
      return '후원 종류마다 수수료(부가세 포함)를 빼고 지급률을 곱해요. 다르면 바로 고쳐 주세요.';
    case 'company':
      return '환전율(코드)이에요. 회사가 받는 돈 계산에만 쓰고 BJ 지급에는 쓰지 않아요.';
    case 'rate':
      return f.shareBasis === 'net'
        ? '수수료를 뺀 금액에 곱해요. 다른 BJ는 「BJ별 지급률」에서 따로 정해요.'
        : '총 후원액에 곱해요. 다른 BJ는 「BJ별 지급률」에서 따로 정해요.';
    case 'agencyFee':
      return '엔터(소속사)를 통해 받는 BJ 몫에 곱해서 회사가 엔터에 따로 줘요. 다른 엔터는 「엔터 (소속사)」에서 따로 정해요. 엔터가 없으면 0%.';
    case 'rates':
      return `비워 두면 기본 지급률${f.defaultRateText ? `(${f.defaultRateText})` : ''}을 따라요.`;
    case 'agency':
      return '엔터 소속 BJ 몫은 엔터 한 곳으로 모아 보내요. 엔터피는 회사가 따로 줘요.';
    case 'p2p':
      return '아이디 끝에 「@사이트」가 붙은 후원이에요. 카카오(@ka)는 일반 가입이라 일반 후원으로 세요. 팬더티비는 P2P 후원을 60%로만 환전해 줘요. BJ 지급은 어느 쪽이든 같아요.';
    case 'mc':
      return 'MC는 엑셀 전체 후원의 N%를 받아요. 회사가 부담해요.';
    case 'tax':
      return '다른 BJ만 아래에서 따로 골라요. 엔터 소속 BJ는 엔터 기준이에요.';
    case 'ranks':
      return '회차마다 그 회차 직급의 상금을 지원금처럼 더해요. 상금이 없으면 비워 두세요.';
    case 'unassigned':
      return '고르지 않으면 회사 몫으로 둬요. 매출에는 그대로 들어가요.';
    case 'extras':
      return '회차당 지원금(헤어·메이크업)·BJ 지원금·공제(선지급 등)와 시즌 운영 지출이에요.';
    case 'payday':
      return '정해 두면 2일 전부터 보낼 돈과 함께 알려 드려요. 몰라도 괜찮아요, 나중에 한눈에 보기에서 정해도 돼요.';
  }
}

/** Where a move ends: a question of the flow, or leaving it. */
export type Move = { to: QuestionId } | { leave: true };

function storedUnansweredExists(f: FlowFacts, leaving?: QuestionId): boolean {
  return applicable(f).some((id) => !PER_WINDOW.has(id) && (id === leaving || unanswered(id, f)));
}

/** The resolution rule applied to every move to `q`; `leaving` is the question being left. */
export function resolve(q: QuestionId, f: FlowFacts, leaving?: QuestionId): Move {
  if (q === 'file' || q === 'platform') return { to: q };
  if (PER_WINDOW.has(q)) {
    const list = applicable(f);
    const after = list.slice(list.indexOf(q) + 1).find((id) => !PER_WINDOW.has(id) && unanswered(id, f));
    return after ? { to: after } : { leave: true };
  }
  return storedUnansweredExists(f, leaving) ? { to: q } : { leave: true };
}

/** "다음" (after marking `current` answered): the next applicable unanswered question after it. */
export function nextMove(current: QuestionId, f: FlowFacts): Move {
  const list = applicable(f);
  const start = list.indexOf(current);
  const target = list.slice(start + 1).find((id) => unanswered(id, f));
  return target ? resolve(target, f, current) : { leave: true };
}

/** "나중에 할게요": the next shown unanswered question after `current`, without marking it. */
export function laterMove(current: QuestionId, f: FlowFacts): Move {
  const list = shown(f);
  const target = list.slice(list.indexOf(current) + 1).find((id) => unanswered(id, f));
  return target ? resolve(target, f, current) : { leave: true };
}

/** "이전": the shown question before `current`, if any. */
export function previousQuestion(current: QuestionId, f: FlowFacts): QuestionId | null {
  const list = shown(f);
  const at = list.indexOf(current);
  return at > 0 ? list[at - 1] : null;
}

/** The primary button's text: "한눈에 보기" when no later shown question is unanswered. */
export function primaryLabel(current: QuestionId, f: FlowFacts): string {
  const list = shown(f);
  return list.slice(list.indexOf(current) + 1).some((id) => unanswered(id, f)) ? '다음' : '한눈에 보기';
}

/** "{n} / {total}" over the shown questions. */
export function progress(current: QuestionId, f: FlowFacts): { n: number; total: number } {
  const list = shown(f);
  return { n: Math.max(0, list.indexOf(current)) + 1, total: list.length };
}

/** The mode when the screen opens. */
export function openingMode(f: FlowFacts, overviewFile: string | null, fileName: string | null): Move {
  if (!f.hasFile || !fileName) return { to: 'platform' };
  if (overviewFile === fileName) return { leave: true };
  const list = applicable(f);
  const first = list.find((id) => unanswered(id, f));
  if (first && !PER_WINDOW.has(first) && storedUnansweredExists(f)) return { to: first };
  return { leave: true };
}
