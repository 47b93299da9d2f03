/*
 * Turns a settlement result into a stored snapshot and picks which snapshot a later season is
 * compared with. closeSeason and reopenSeason change a copy of the map, so the caller must keep
 * the returned value. The choice runs in lastFinalAmong: the latest closing date decides the
 * season, then finalCoverage, read from the pass key, decides among that season's finals.
 * lastFinal and comparisonFinal differ in the candidates they pass in. Dates are compared as text,
 * which works because they are written year first.
 */
#include "engine/season/season_finals.h"

#include <algorithm>

#include "base/text.h"
#include "engine/season/paid_marks_key.h"

namespace moasem {

namespace {

// Points into the SeasonFinals being searched and copies nothing, so a final handed back from the
// search must not outlive that map.
struct FinalEntry {
  const std::string* key;
  const SeasonFinal* final;
};

constexpr std::string_view kUnnamedFilesPrefix = "회차 없는 파일 ";
constexpr std::string_view kUnnamedFilesSuffix = "개";

// Gives the number of rounds one part of a pass key stands for: "회차 없는 파일 3개" yields 3, while a
// part such as "1회차" counts as 1. The same wording with no digits, or with other characters in the
// middle, also counts as 1.
std::int64_t partCoverage(std::string_view part) {
  if (part.size() > kUnnamedFilesPrefix.size() + kUnnamedFilesSuffix.size() && part.substr(0, kUnnamedFilesPrefix.size()) == kUnnamedFilesPrefix &&
      part.substr(part.size() - kUnnamedFilesSuffix.size()) == kUnnamedFilesSuffix) {
    std::string_view digits = part.substr(kUnnamedFilesPrefix.size(), part.size() - kUnnamedFilesPrefix.size() - kUnnamedFilesSuffix.size());
    std::int64_t n = 0;
    bool ok = !digits.empty() && digits.size() < 10;
    for (char c : digits) {
      if (c < '0' || c > '9') ok = false;
      n = n * 10 + (c - '0');
    }
    if (ok) return n;
  }
  return 1;
}

const SeasonFinal* lastFinalAmong(const std::vector<FinalEntry>& entries, std::string_view currentSeason) {
  // buildSeasonFinal stores its season through passSeasonName. The current name takes the same
  // path so that the two compare equal and the current season's own finals are skipped.
  std::string current = passSeasonName(currentSeason);
  const SeasonFinal* decider = nullptr;
  for (const auto& e : entries) {
    if (e.final->season == current) continue;
    // The later closing date wins; for two seasons closed on the same day, the name that collates
    // later does.
    if (decider == nullptr || e.final->on > decider->on || (e.final->on == decider->on && collate(e.final->season, decider->season) > 0))
      decider = e.final;
  }
  if (decider == nullptr) return nullptr;

  const SeasonFinal* best = nullptr;
  std::optional<std::int64_t> bestCoverage;
  for (const auto& e : entries) {
    if (e.final->season != decider->season) continue;
    auto coverage = finalCoverage(*e.key, e.final->season);
    bool better;
    // No coverage value means the whole season and beats any number; equal coverage goes to the
    // later date. Given finals of 2 rounds, 5 rounds and the whole season, best moves on at each
    // one, and a later entry of 7 rounds would not replace the last.
    if (best == nullptr) better = true;
    else if (coverage == bestCoverage) better = e.final->on > best->on;
    else if (!coverage) better = true;  // the whole season
    else better = bestCoverage && *coverage > *bestCoverage;
    if (better) {
      best = e.final;
      bestCoverage = coverage;
    }
  }
  return best;
}

}  // namespace

SeasonFinal buildSeasonFinal(const SettlementResult& result, std::string_view today) {
  SeasonFinal final;
  final.season = passSeasonName(result.config.season);
  final.on = std::string(today);
  FinalSummary summary;
  summary.platform = std::string(platformIdText(result.config.platform));
  summary.revenueGrossKrw = result.summary.revenueGrossKrw;
  summary.companyReceiptKrw = result.summary.companyReceiptKrw;
  summary.payoutKrw = result.summary.payoutPreTaxTotal;
  summary.agencyFeeKrw = result.summary.agencyFeeTotal;
  summary.expenseKrw = result.summary.expenseTotal;
  summary.profitKrw = result.summary.profitKrw;
  for (const auto& row : result.rows) {
    if (row.isUnassigned) continue;
    final.rows.set(row.name, FinalRow{row.ratePct, row.taxMode, row.payee, row.netPay});
    // A representative's row is stored above like the others but is left out of this count.
    if (!row.isRepresentative && row.preTaxKrw != 0) ++summary.bjCount;
  }
  for (const auto& r : result.recipients) final.transfers.set(recipientKey(r), r.transferKrw);
  final.transferTotal = result.summary.netTransferTotal;
  final.keyed = true;
  final.summary = summary;
  // An empty list is left absent, which matches how excludedFromJson reads one back.
  if (result.excluded && !result.excluded->empty()) final.excluded = *result.excluded;
  return final;
}

SeasonFinals closeSeason(const SeasonFinals& finals, std::string_view passKey, const SettlementResult& result, std::string_view today) {
  SeasonFinals out = finals;
  out.set(std::string(passKey), buildSeasonFinal(result, today));
  return out;
}

SeasonFinals reopenSeason(const SeasonFinals& finals, std::string_view passKey) {
  SeasonFinals out = finals;
  out.erase(std::string(passKey));
  return out;
}

const SeasonFinal* currentFinal(const SeasonFinals& finals, std::string_view passKey) { return finals.find(std::string(passKey)); }

// Adds up the parts that follow the season name in the key. A key made of the season, "1회차" and
// "회차 없는 파일 2개" covers 1 + 2 = 3.
std::optional<std::int64_t> finalCoverage(std::string_view passKey, std::string_view season) {
  if (passKey == season) return std::nullopt;
  std::string_view rest = passKey;
  std::string head = std::string(season) + std::string(kKeySeparator);
  if (rest.substr(0, std::min(rest.size(), head.size())) == head) {
    rest.remove_prefix(head.size());
  } else {
    // A key written under another spelling of the season: skip its first part.
    std::size_t cut = rest.find(kKeySeparator);
    // With no separator the key is a bare season name in another spelling, so it too means the
    // whole season.
    if (cut == std::string_view::npos) return std::nullopt;
    rest.remove_prefix(cut + kKeySeparator.size());
  }
  std::int64_t total = 0;
  while (true) {
    std::size_t cut = rest.find(kKeySeparator);
    // On the last part cut is npos and substr takes all that remains, so that part is counted
    // before the loop ends.
    total += partCoverage(rest.substr(0, cut));
    if (cut == std::string_view::npos) break;
    rest.remove_prefix(cut + kKeySeparator.size());
  }
  return total;
}

const SeasonFinal* lastFinal(const SeasonFinals& finals, std::string_view currentSeason) {
  std::vector<FinalEntry> entries;
  // The binding has to stay a reference: with a by-value one, the stored addresses would point at
  // a loop copy that is gone after each step.
  for (const auto& [key, final] : finals) entries.push_back({&key, &final});
  return lastFinalAmong(entries, currentSeason);
}

const SeasonFinal* comparisonFinal(const SeasonFinals& finals, std::string_view currentSeason, std::string_view platform) {
  std::vector<FinalEntry> samePlatform, withoutSummary;
  for (const auto& [key, final] : finals) {
    if (!final.summary) withoutSummary.push_back({&key, &final});
    else if (final.summary->platform == platform) samePlatform.push_back({&key, &final});
  }
  // The fallback also applies when the platform's finals all belong to the current season, since
  // the search then gives null. Finals whose summary names another platform are in neither list.
  if (const SeasonFinal* found = lastFinalAmong(samePlatform, currentSeason)) return found;
  return lastFinalAmong(withoutSummary, currentSeason);
}

}  // namespace moasem
