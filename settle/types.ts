// The workspace records the settlement screen edits, typed from the engine's
// declarations (session/schema, generated into session/web/session_types.ts).
// The screen never cleans or computes them: every change goes to the engine
// and comes back cleaned.

import type { BjRule, PlatformId, SeasonConfig } from '../session/web/session_types';

export type {
  Agency,
  BjRule,
  McFee,
  MoneyLine,
  PayCycle,
  PlatformId,
  PlatformPreset,
  PresetNote,
  SeasonConfig,
  ShareBasis,
  SourceFee,
  TaxMode,
} from '../session/web/session_types';

/** The fields of a saved workspace state the screen reads; the rest travels untouched. */
export interface PayoutState {
  v: number;
  enabled: boolean;
  config: SeasonConfig;
  rules: Record<string, BjRule>;
  answered: string[];
  profiles?: Partial<Record<PlatformId, unknown>>;
  [other: string]: unknown;
}

export { TAX_MODES, taxModeLabel } from '../workspace/roster/rosterTypes';
