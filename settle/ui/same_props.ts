// Row props compared by what they hold: each answer from the engine brings
// fresh objects, so a row redraws only when its own figures or marks differ.

/** Deep equality of plain answer data (records, arrays, strings, numbers). */
export function sameData(a: unknown, b: unknown): boolean {
  if (a === b) return true;
  if (typeof a !== 'object' || typeof b !== 'object' || a === null || b === null) return false;
  if (Array.isArray(a) !== Array.isArray(b)) return false;
  const keysA = Object.keys(a);
  if (keysA.length !== Object.keys(b).length) return false;
  const ra = a as Record<string, unknown>;
  const rb = b as Record<string, unknown>;
  return keysA.every((k) => sameData(ra[k], rb[k]));
}

/** For `memo`: the named props (answer data) by content, every other by identity. */
export function samePropsBy<P extends object>(dataKeys: readonly (keyof P)[]) {
  return (before: P, after: P): boolean => {
    const keys = Object.keys(before) as (keyof P)[];
    if (keys.length !== Object.keys(after).length) return false;
    return keys.every((k) => (dataKeys.includes(k) ? sameData(before[k], after[k]) : before[k] === after[k]));
  };
}
