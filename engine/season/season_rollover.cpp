/*
 * Detects amounts left from an earlier season and clears them. oneOffLineCount is both the trigger
 * and the figure in the message, and clearForNewSeason empties the same three kinds of line, so
 * after clearing the count is 0 and no suggestion follows. The functions return changed copies,
 * which the caller has to store.
 */
#include "engine/season/season_rollover.h"

#include "base/text.h"

namespace moasem {

std::int64_t oneOffLineCount(const SeasonConfig& config, const BjRules& rules) {
  auto count = static_cast<std::int64_t>(config.expenses.size());
  // Two expenses, one BJ with a support and a deduction and another with three supports give 2 + 2
  // + 3 = 7.
  for (const auto& [name, rule] : rules) count += static_cast<std::int64_t>(rule.supports.size() + rule.deductions.size());
  return count;
}

std::optional<RolloverSuggestion> rolloverSuggestion(bool settlementOn, const SeasonConfig& config, const BjRules& rules,
                                                     std::string_view fileSeason) {
  if (!settlementOn) return std::nullopt;
  std::int64_t lines = oneOffLineCount(config, rules);
  if (lines == 0) return std::nullopt;
  // Both names are trimmed before they are compared, so stray spaces do not make a season look
  // new.
  std::string season = trim(config.season);
  std::string next = trim(fileSeason);
  // A file whose name says no season (a round file like "1회차_후원내역.csv")
  // gives no reason to think a named season has ended.
  if (!season.empty() && (next.empty() || season == next)) return std::nullopt;

  std::string where = season.empty() ? std::string("지난 정산") : "「" + season + "」";
  RolloverSuggestion s;
  s.title = "지난 시즌 값이 남아 있어요";
  s.message = where + "의 지원금 · 공제 · 지출 " + std::to_string(lines) + "줄이 그대로 들어가 있어요. 새 시즌이면 비워 주세요.";
  s.lineCount = lines;
  s.newSeason = next;
  return s;
}

ClearedSeason clearForNewSeason(const SeasonConfig& config, const BjRules& rules, std::string_view fileSeason) {
  ClearedSeason out{config, rules};
  out.config.expenses.clear();
  std::string next = trim(fileSeason);
  if (!next.empty()) out.config.season = next;
  out.config.payDate.reset();
  // The rules themselves stay in the map, with their rates and other settings carried over.
  for (auto& [name, rule] : out.rules) {
    rule.supports.clear();
    rule.deductions.clear();
  }
  return out;
}

BjRules withSeasonDefaultRate(const BjRules& rules, const std::vector<std::string>& names) {
  BjRules out = rules;
  // A name without a rule is passed over and no rule is created for it.
  for (const auto& name : names)
    if (BjRule* rule = out.find(name)) rule->ratePct.reset();
  return out;
}

}  // namespace moasem
