#include "engine/payout/source_lines.h"

#include "engine/platform/source_fees.h"

namespace moasem {

std::optional<std::size_t> FeeRuleCache::ruleOf(const std::string& source) {
  if (const auto* known = known_.find(source)) return *known;
  auto rule = findFeeRule(fees_, source);
  known_.set(source, rule);
  return rule;
}

NetLines netLinesOf(const SourceTallies& sources, const SeasonConfig& config, FeeRuleCache& rules) {
  const auto& fees = config.sourceFees;
  std::vector<SourceLine> byRule(fees.size() + 1);
  std::vector<bool> used(fees.size() + 1, false);
  for (const auto& [source, tally] : sources) {
    std::size_t slot = rules.ruleOf(source).value_or(fees.size());
    SourceLine& line = byRule[slot];
    used[slot] = true;
    line.sources.push_back(source);
    line.units += tally.amount;
    line.count += tally.count;
  }
  NetLines out;
  std::vector<Wide> exacts;
  for (std::size_t slot = 0; slot <= fees.size(); ++slot) {
    if (!used[slot]) continue;
    SourceLine line = std::move(byRule[slot]);
    if (slot < fees.size()) {
      line.label = fees[slot].label;
      line.deductPct = fees[slot].deductPct;
      line.perCountKrw = fees[slot].perCountKrw;
    } else {
      line.label = "차감 없음";
    }
    line.grossKrw = wonOfUnits(line.units, config.unitKrw);
    exacts.push_back(exactLineNet(line.grossKrw, basisPoints(line.deductPct), line.count, line.perCountKrw));
    out.lines.push_back(std::move(line));
  }
  auto nets = largestRemainderSplit(exacts);
  Wide sum = 0;
  for (std::size_t i = 0; i < out.lines.size(); ++i) {
    out.lines[i].netKrw = nets[i];
    sum += exacts[i];
  }
  out.exactNet = sum > 0 ? sum : 0;
  return out;
}

std::int64_t receiptAtCode(const SourceTallies& sources, std::int64_t units, std::int64_t codeBp,
                           const SeasonConfig& config, FeeRuleCache& rules) {
  if (!config.sourceFees.empty())
    return halfUpDivide(netLinesOf(sources, config, rules).exactNet * codeBp, kFullBpSquared);
  return ceilShare(wonOfUnits(units, config.unitKrw), codeBp);
}

SourceTallies subtractSources(SourceTallies a, const SourceTallies& b) {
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
