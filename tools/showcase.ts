// The tools the landing page shows off, in the order it shows them.

import { toolById, type Tool } from './registry';

const SHOWCASE_IDS = ['bj-net', 'bj-target', 'tax-33', 'quote', 'pdf-merge', 'krw-hangul'] as const;

export function showcaseTools(): Tool[] {
  return SHOWCASE_IDS.map((id) => toolById(id)!);
}
