// The free tools' ids and names, as far as the shell needs them: to route
// "/tools/{id}" and to show the landing page's tool slides. The tools
// themselves (and their full registry) belong to the tools hub.

export const TOOL_GROUPS = [
  { id: 'bj', label: '스트리머 계산기' },
  { id: 'files', label: '문서 · 파일' },
  { id: 'office', label: '사무 계산' },
] as const;

export const TOOLS = [
  { id: 'bj-season', name: '방송 수익 계산기' },
  { id: 'bj-net', name: '후원 → 실수령액' },
  { id: 'bj-target', name: '목표 실수령액 → 필요한 후원' },
  { id: 'bj-split', name: '회사 · 스트리머 수익 나누기' },
  { id: 'bj-slip', name: '스트리머 지급 명세서' },
  { id: 'tax-33', name: '3.3% · 부가세 계산기' },
  { id: 'pdf-merge', name: 'PDF 합치기' },
  { id: 'pdf-split', name: 'PDF 나누기 · 페이지 빼기' },
  { id: 'img-to-pdf', name: '이미지 → PDF' },
  { id: 'xlsx-csv', name: '엑셀 ↔ CSV' },
  { id: 'csv-fix', name: 'CSV 글자 깨짐 고치기' },
  { id: 'xlsx-merge', name: '엑셀 합치기' },
  { id: 'img-resize', name: '이미지 크기 · 형식 바꾸기' },
  { id: 'krw-hangul', name: '숫자 → 한글 금액' },
  { id: 'char-count', name: '글자 수 세기' },
  { id: 'bizno', name: '사업자등록번호 확인' },
  { id: 'date-calc', name: '날짜 계산' },
  { id: 'tax-batch', name: '여러 명 3.3% 한 번에' },
  { id: 'bulk-transfer', name: '대량이체 파일 만들기' },
  { id: 'quote', name: '견적서 · 거래명세서' },
] as const;

export interface ToolCatalogue {
  isGroup(id: string): boolean;
  isTool(id: string): boolean;
}

export const toolCatalogue: ToolCatalogue = {
  isGroup: (id) => TOOL_GROUPS.some((group) => group.id === id),
  isTool: (id) => TOOLS.some((tool) => tool.id === id),
};

export function toolName(id: string): string | null {
  return TOOLS.find((tool) => tool.id === id)?.name ?? TOOL_GROUPS.find((group) => group.id === id)?.label ?? null;
}
