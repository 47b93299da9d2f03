import { describe, expect, it } from 'vitest';
import { TOOLS, relatedTools, groupsWithTools, toolsOfGroup } from './registry';
import { toolMatches } from './search';

const found = (query: string) => TOOLS.filter((tool) => toolMatches(tool, query)).map((tool) => tool.id);

describe('tool search', () => {
  it.each([
    ['pdf', ['bj-slip', 'pdf-merge', 'pdf-split', 'img-to-pdf', 'quote']],
    ['PDF', ['bj-slip', 'pdf-merge', 'pdf-split', 'img-to-pdf', 'quote']],
    ['3.3', ['bj-slip', 'tax-33', 'tax-batch']],
    ['한글 금액', ['krw-hangul', 'quote']],
    ['한글금액', ['krw-hangul', 'quote']],
    ['ＰＤＦ', ['bj-slip', 'pdf-merge', 'pdf-split', 'img-to-pdf', 'quote']],
    ['없는말', []],
  ])('%s', (query, ids) => {
    expect(found(query)).toEqual(ids);
  });

  it('an empty or blank query matches everything', () => {
    expect(found('')).toHaveLength(TOOLS.length);
    expect(found('  ')).toHaveLength(TOOLS.length);
  });
});

describe('related tools', () => {
  it.each([
    ['img-resize', ['img-to-pdf', 'pdf-merge', 'pdf-split']],
    ['char-count', ['krw-hangul', 'bizno', 'date-calc']],
    ['bj-net', ['bj-target', 'tax-33', 'bj-season']],
    ['bj-season', ['bj-net', 'bj-target', 'tax-33']],
  ])('%s', (id, ids) => {
    expect(relatedTools(id).map((tool) => tool.id)).toEqual(ids);
  });

  it('every explicit choice names a real tool of the list', () => {
    for (const tool of TOOLS) for (const id of tool.related) expect(TOOLS.some((other) => other.id === id)).toBe(true);
  });

  it('groups keep their order and each holds its tools', () => {
    expect(groupsWithTools().map((group) => group.id)).toEqual(['bj', 'files', 'office']);
    expect(toolsOfGroup('files')).toHaveLength(7);
  });
});
