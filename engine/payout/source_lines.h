#pragma once
// Donations grouped by the fee rule of their source, with exact and split nets.

#include "engine/payout/payout_rounding.h"
#include "engine/payout/payout_types.h"
#include "engine/payout/text_memo.h"

namespace moasem {

struct NetLines {
  std::vector<SourceLine> lines;  // in rule order, the no-rule line last
  Wide exactNet = 0;              // 1/10000 won, floored at 0
};

// Remembers the fee rule of each source text: matching normalises texts,
// and the same few sources come back for every BJ.
class FeeRuleCache {
 public:
  explicit FeeRuleCache(const std::vector<SourceFee>& fees) : fees_(fees) {}
  std::optional<std::size_t> ruleOf(const std::string& source);

  // Scratch space of netLinesOf, kept between calls: one line per rule plus
  // the no-rule line, and the rule slot of each source.
  struct SlotTally {
    std::int64_t units = 0;
    std::int64_t count = 0;
    std::size_t sources = 0;
    std::size_t line = 0;
  };
  std::vector<SlotTally> slots;
  std::vector<std::size_t> slotOfSource;
  std::vector<Wide> exactScratch;
  std::vector<std::int64_t> netScratch;

 private:
  const std::vector<SourceFee>& fees_;
  TextMemo<std::optional<std::size_t>> known_;
};

NetLines netLinesOf(const SourceTallies& sources, const SeasonConfig& config, FeeRuleCache& rules);

// Receipt of a set of donations at an exchange code (basis points): from the
// exact net with source rules, else rounded up from the won of the units.
std::int64_t receiptAtCode(const SourceTallies& sources, std::int64_t units, std::int64_t codeBp, const SeasonConfig& config, FeeRuleCache& rules);

// a − b per source (amount, amount2 and count).
SourceTallies subtractSources(SourceTallies a, const SourceTallies& b);
void addSources(SourceTallies& into, const SourceTallies& more);
std::int64_t unitsOf(const SourceTallies& sources);

}  // namespace moasem
