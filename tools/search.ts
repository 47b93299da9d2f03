// Finding a tool by what the user types: NFKC, lower case, no white space,
// then a plain containment test over name, description and keywords.

import type { Tool } from './registry';

export function normaliseSearchText(text: string): string {
  return text.normalize('NFKC').toLowerCase().replace(/\s+/gu, '');
}

export function toolMatches(tool: Tool, query: string): boolean {
  const wanted = normaliseSearchText(query);
  if (wanted === '') return true;
  return normaliseSearchText([tool.name, tool.description, ...tool.keywords].join(' ')).includes(wanted);
}
