/*
 * Finds the fee rule for a donation source and changes the deduction of a single source. Both
 * tasks compare texts in the form made by normalizeSourceText. setSourceDeduction adds an exact
 * rule when none fits, and findFeeRule tries exact rules first, so the new one wins over broader
 * keyword rules.
 */
#include "engine/platform/source_fees.h"

#include <algorithm>

#include "base/text.h"
#include "engine/common/code_points.h"
#include "engine/common/json_clean.h"

namespace moasem {
namespace {

std::vector<std::string> normalizedKeywords(const SourceFee& fee) {
  std::vector<std::string> out;
  out.reserve(fee.keywords.size());
  for (const auto& k : fee.keywords) out.push_back(normalizeSourceText(k));
  return out;
}

// Also true for an empty list, which is how a rule without keywords becomes the catch-all.
bool allEmpty(const std::vector<std::string>& keywords) {
  return std::all_of(keywords.begin(), keywords.end(), [](const std::string& k) { return k.empty(); });
}

bool someKeywordIn(const std::vector<std::string>& keywords, const std::string& source) {
  // Empty keywords are skipped because find("") succeeds in every string.
  return std::any_of(keywords.begin(), keywords.end(), [&](const std::string& k) { return !k.empty() && source.find(k) != std::string::npos; });
}

}  // namespace

// NFKC runs first so that full-width letters become plain ones: "ＡＢ c" ends as "abc".
std::string normalizeSourceText(std::string_view text) { return removeWhiteSpace(toLower(nfkc(text))); }

std::optional<std::size_t> findFeeRule(const std::vector<SourceFee>& fees, std::string_view source) {
  const std::string s = normalizeSourceText(source);
  std::vector<std::vector<std::string>> keywords;
  keywords.reserve(fees.size());
  for (const auto& fee : fees) keywords.push_back(normalizedKeywords(fee));

  // Exact rules win wherever they stand. An empty source matches one whose keywords are all blank.
  for (std::size_t i = 0; i < fees.size(); ++i) {
    if (!fees[i].exact) continue;
    const auto& k = keywords[i];
    if (s.empty() ? allEmpty(k) : std::find(k.begin(), k.end(), s) != k.end()) return i;
  }
  if (!s.empty())
    for (std::size_t i = 0; i < fees.size(); ++i)
      if (!fees[i].exact && someKeywordIn(keywords[i], s)) return i;
  for (std::size_t i = 0; i < fees.size(); ++i)
    if (!fees[i].exact && allEmpty(keywords[i])) return i;
  return std::nullopt;
}

std::vector<SourceFee> setSourceDeduction(std::vector<SourceFee> fees, std::string_view source, double pct) {
  pct = clampPercent(pct, 0);
  const std::string s = normalizeSourceText(source);
  for (auto& fee : fees) {
    if (fee.keywords.size() != 1 || normalizeSourceText(fee.keywords[0]) != s) continue;
    // A blank keyword without exact marks a catch-all; changing it would alter every otherwise
    // unmatched source.
    if (s.empty() && !fee.exact) continue;
    fee.deductPct = pct;
    return fees;
  }

  const std::string trimmed = trim(source);
  SourceFee rule;
  rule.id = "src-" + (s.empty() ? std::string("none") : s);
  rule.label = trimmed.empty() ? std::string("출처 없음") : trimmed;
  rule.keywords = {trimmed};
  rule.deductPct = pct;
  // Looked up before the insertion, so the source keeps the per-donation won of the rule that
  // applied until now.
  if (auto matched = findFeeRule(fees, source)) rule.perCountKrw = fees[*matched].perCountKrw;
  rule.exact = true;

  // The rule goes before the first one with a keyword inside the source, else before the first
  // catch-all, else at the end. With youtube's fees, "toon" lands at index 2, ahead of "platform".
  std::size_t at = fees.size();
  for (std::size_t i = 0; i < fees.size() && at == fees.size(); ++i)
    if (!s.empty() && someKeywordIn(normalizedKeywords(fees[i]), s)) at = i;
  for (std::size_t i = 0; i < fees.size() && at == fees.size(); ++i)
    if (!fees[i].exact && allEmpty(normalizedKeywords(fees[i]))) at = i;
  fees.insert(fees.begin() + static_cast<std::ptrdiff_t>(at), std::move(rule));
  return fees;
}

}  // namespace moasem
