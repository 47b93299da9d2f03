// Lists of names in a sentence: the first few joined by " · ", the rest
// counted ("바다 · 하늘 · 노을 외 2명").

export function namesWithMore(items: readonly string[], keep: number, unit: string): string {
  const head = items.slice(0, keep).join(' · ');
  return items.length > keep ? `${head} 외 ${items.length - keep}${unit}` : head;
}
