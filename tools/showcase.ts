// The tools the landing page shows off, in the order it shows them, and their
// example cards: each tool's own figures for a fixed example, worked out by
// the engine once per page.

import { useEffect, useState } from 'preact/hooks';
import { engineClient, type ShowcaseCard } from '../session/web/client';
import { toolById, type Tool } from './registry';

const SHOWCASE_IDS = ['bj-net', 'bj-target', 'tax-33', 'quote', 'pdf-merge', 'krw-hangul'] as const;

export function showcaseTools(): Tool[] {
  return SHOWCASE_IDS.map((id) => toolById(id)!);
}

let cards: Promise<ShowcaseCard[]> | null = null;

function showcaseCards(): Promise<ShowcaseCard[]> {
  if (!cards) {
    const asked = engineClient()
      .call('toolShowcase', {})
      .then((answer) => answer.cards);
    // A failed answer is asked again the next time a card is shown.
    asked.catch(() => {
      if (cards === asked) cards = null;
    });
    cards = asked;
  }
  return cards;
}

/** The example card of one tool; null until the engine has answered (or when it failed). */
export function useShowcaseCard(id: string): ShowcaseCard | null {
  const [card, setCard] = useState<ShowcaseCard | null>(null);
  useEffect(() => {
    let current = true;
    showcaseCards()
      .then((all) => {
        if (current) setCard(all.find((c) => c.id === id) ?? null);
      })
      .catch(() => {});
    return () => {
      current = false;
    };
  }, [id]);
  return card;
}
