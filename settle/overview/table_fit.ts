// Whether the broadcaster table fits its box: measured once per window
// width and combination of the longest name, the longest amount and whether
// agencies exist; the list is shown where it does not.

import type { BroadcasterLine } from '../../session/web/session_types';

function longest(texts: readonly string[]): string {
  return texts.reduce((found, text) => (text.length > found.length ? text : found), '');
}

/** What decides whether the table fits, as one key. */
export function tableFitKey(lines: readonly BroadcasterLine[], agencies: boolean, width: number): string {
  const name = longest(lines.map((line) => line.name));
  const amount = longest(lines.flatMap((line) => [line.amount, line.base, line.net, line.extras]));
  return [width, agencies ? 'agencies' : 'people', name, amount].join('\n');
}

/** The rows a measure looks at: the ones with the longest name and the longest amount. */
export function measuredRows(lines: readonly BroadcasterLine[]): Set<number> {
  const at = (texts: string[]) => texts.indexOf(longest(texts));
  const rows = new Set<number>();
  if (lines.length === 0) return rows;
  rows.add(at(lines.map((line) => line.name)));
  rows.add(at(lines.map((line) => longest([line.amount, line.base, line.net, line.extras]))));
  return rows;
}

/** True when the table scrolls sideways in its box, or a measured row's cell overflows. */
export function tableOverflows(box: HTMLElement): boolean {
  if (box.scrollWidth > box.clientWidth + 1) return true;
  const cells = box.querySelectorAll<HTMLElement>('tr[data-measure] > *, tfoot tr > *');
  return Array.from(cells).some((cell) => cell.scrollWidth > cell.clientWidth + 1);
}
