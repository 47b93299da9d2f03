/*
 * Groups donation tallies by the fee rule their source text matches and works out the won of each
 * group before and after fees. The path is netLinesOf: sources are summed into one slot per rule
 * plus a no-rule slot, used slots become lines, and the split nets are then written onto those
 * lines. The working vectors live in the FeeRuleCache passed in, so the cache must be built from
 * the fee list of the same config, and two calls must not use one cache at the same time.
 */
#include "engine/payout/source_lines.h"

#include "engine/platform/source_fees.h"

namespace moasem {

std::optional<std::size_t> FeeRuleCache::ruleOf(const std::string& source) {
  // A source without a matching rule is remembered as well, as an empty optional; only a null
  // pointer means it was not looked up yet.
  if (const auto* known = known_.find(source)) return *known;
  return known_.add(source, findFeeRule(fees_, source));
}

NetLines netLinesOf(const SourceTallies& sources, const SeasonConfig& config, FeeRuleCache& rules) {
  const auto& fees = config.sourceFees;
  const std::size_t noRule = fees.size();
  auto& slots = rules.slots;
  auto& slotOf = rules.slotOfSource;
  slots.assign(fees.size() + 1, {});
  slotOf.clear();
  for (const auto& [source, tally] : sources) {
    std::size_t slot = rules.ruleOf(source).value_or(noRule);
    // Slots are recorded in the iteration order of sources; the loop that fills in the source
    // names walks the same order with k.
    slotOf.push_back(slot);
    slots[slot].units += tally.amount;
    slots[slot].count += tally.count;
    slots[slot].sources += 1;
  }
  NetLines out;
  std::vector<Wide>& exacts = rules.exactScratch;
  exacts.clear();
  std::size_t used = 0;
  for (const auto& slot : slots) used += slot.sources ? 1 : 0;
  out.lines.reserve(used);
  for (std::size_t slot = 0; slot <= noRule; ++slot) {
    FeeRuleCache::SlotTally& tally = slots[slot];
    if (!tally.sources) continue;
    tally.line = out.lines.size();
    SourceLine& line = out.lines.emplace_back();
    if (slot < noRule) {
      line.label = fees[slot].label;
      line.deductPct = fees[slot].deductPct;
      line.perCountKrw = fees[slot].perCountKrw;
    } else {
      line.label = "차감 없음";
    }
    line.sources.reserve(tally.sources);
    line.units = tally.units;
    line.count = tally.count;
    line.grossKrw = wonOfUnits(line.units, config.unitKrw);
    exacts.push_back(exactLineNet(line.grossKrw, basisPoints(line.deductPct), line.count, line.perCountKrw));
  }
  std::size_t k = 0;
  for (const auto& [source, tally] : sources) out.lines[slots[slotOf[k++]].line].sources.push_back(source);
  std::vector<std::int64_t>& nets = rules.netScratch;
  largestRemainderSplitInto(exacts, nets);
  Wide sum = 0;
  for (std::size_t i = 0; i < out.lines.size(); ++i) {
    out.lines[i].netKrw = nets[i];
    sum += exacts[i];
  }
  out.exactNet = sum > 0 ? sum : 0;
  return out;
}

std::int64_t receiptAtCode(const SourceTallies& sources, std::int64_t units, std::int64_t codeBp, const SeasonConfig& config, FeeRuleCache& rules) {
  // The exact net and the code each carry a basis-point scale, hence the squared divisor; rounding
  // happens once, here.
  if (!config.sourceFees.empty()) return halfUpDivide(netLinesOf(sources, config, rules).exactNet * codeBp, kFullBpSquared);
  return ceilShare(wonOfUnits(units, config.unitKrw), codeBp);
}

SourceTallies subtractSources(SourceTallies a, const SourceTallies& b) {
  // A source that falls to zero keeps its entry, so netLinesOf still gives it a place in a line.
  for (const auto& [source, tally] : b) {
    SourceTally& t = a[source];
    t.amount -= tally.amount;
    t.amount2 -= tally.amount2;
    t.count -= tally.count;
  }
  return a;
}

void addSources(SourceTallies& into, const SourceTallies& more) {
  for (const auto& [source, tally] : more) {
    SourceTally& t = into[source];
    t.amount += tally.amount;
    t.amount2 += tally.amount2;
    t.count += tally.count;
  }
}

std::int64_t unitsOf(const SourceTallies& sources) {
  std::int64_t units = 0;
  for (const auto& [source, tally] : sources) units += tally.amount;
  return units;
}

}  // namespace moasem
