// Korean particles after a name: chosen by the last Hangul syllable's final
// consonant; after anything else both forms are written.

function finalOf(name: string): 'none' | 'rieul' | 'other' | null {
  const last = Array.from(name.trim()).pop();
  if (!last) return null;
  const code = last.codePointAt(0)!;
  if (code < 0xac00 || code > 0xd7a3) return null;
  const jong = (code - 0xac00) % 28;
  return jong === 0 ? 'none' : jong === 8 ? 'rieul' : 'other';
}

/** 을/를 */
export function eulReul(name: string): string {
  const f = finalOf(name);
  return name + (f === null ? '을(를)' : f === 'none' ? '를' : '을');
}

/** 이/가 */
export function iGa(name: string): string {
  const f = finalOf(name);
  return name + (f === null ? '이(가)' : f === 'none' ? '가' : '이');
}

/** 과/와 */
export function gwaWa(name: string): string {
  const f = finalOf(name);
  return name + (f === null ? '과(와)' : f === 'none' ? '와' : '과');
}

/** 으로/로: "로" after a vowel or a final ㄹ. */
export function euroRo(name: string): string {
  const f = finalOf(name);
  return name + (f === null ? '(으)로' : f === 'other' ? '으로' : '로');
}

/** The particle alone, for a name set apart in quotes: particleOf(eulReul, name) for 「{name}」를. */
export function particleOf(choose: (name: string) => string, name: string): string {
  return choose(name).slice(name.length);
}
