// The facts the question flow reads, taken from the controller's signals.

import type { SettlementController } from '../controller/controller';
import { pctText } from './format';
import type { FlowFacts, QuestionId } from './questions';

export function flowFacts(c: SettlementController): FlowFacts {
  const s = c.state;
  const state = s.payoutState.value;
  const cfg = state?.config;
  const computed = s.computed.value;
  const payout = s.payout.value;
  const hasFile = s.file.value !== null;
  const fileComputed = hasFile && computed !== null && !s.computeError.value;
  const fileRankCount = computed ? Object.keys(computed.fileRanks).length : 0;
  return {
    enabled: state?.enabled === true,
    shareBasis: cfg?.shareBasis ?? 'gross',
    hasSourceFeeRule: (cfg?.sourceFees.length ?? 0) > 0,
    hasFile,
    fileComputed,
    p2pCount: payout?.summary.p2p ? payout.summary.p2p.count : null,
    ranksApply: (computed?.rounds.length ?? 0) > 0 || fileRankCount > 0 || (cfg?.rankPrizes.length ?? 0) > 0,
    unassignedCount: computed?.unassignedCount ?? 0,
    defaultRateText: cfg?.defaultRatePct != null ? pctText(cfg.defaultRatePct) : null,
    isAnswered: (id: QuestionId) => c.isAnswered(id),
  };
}
