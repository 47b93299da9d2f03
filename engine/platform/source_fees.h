#pragma once
// Which per-source fee rule applies to a donation source, and setting the
// deduction of one source.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/season_config.h"

namespace moasem {

// Source texts and keywords compare as NFKC, lower case, white space removed.
std::string normalizeSourceText(std::string_view text);

// Index of the rule for a source: the first exact rule naming it, else the
// first other rule with a keyword found in it, else the first catch-all
// rule (no non-empty keyword), else none (no deduction).
std::optional<std::size_t> findFeeRule(const std::vector<SourceFee>& fees, std::string_view source);

// Sets the deduction of one source to `pct` percent. A rule whose only
// keyword is the source takes the new value; otherwise a new exact rule for
// the source is inserted before the rules that would catch it.
std::vector<SourceFee> setSourceDeduction(std::vector<SourceFee> fees, std::string_view source, double pct);

}  // namespace moasem
