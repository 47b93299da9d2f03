/*
 * Settles every round on its own and sets the results beside the season's settlement, so a BJ can
 * see how each round fed the total. Rows of an import are first split into one summary per round;
 * each summary then goes through computeSettlement, and the resulting rows are gathered by BJ
 * name. The season rows decide which BJs appear and in what order. Amounts are rounded per round
 * as well as for the season, so the two sides may differ, and that difference is reported rather
 * than spread over the rounds.
 */
#include "engine/payout/round_breakdown.h"

#include "engine/common/won_text.h"
#include "engine/import/aggregation.h"
#include "engine/import/compute_import.h"
#include "engine/payout/compute_settlement.h"
#include "engine/payout/payout_rounding.h"
#include "engine/payout/round_label.h"
#include "engine/payout/tax_rule.h"

namespace moasem {
namespace {

// Serves both a round's row and the season's row. On the net basis the sources are the row's own
// lines; otherwise a single line carries the whole gross. At most one of vatKrw and withholdingKrw
// is filled, since the row has one tax mode; the other stays 0.
RoundShare shareOfRow(const SettlementRow& row, const std::string& round, const TaxRule& rule) {
  RoundShare share;
  share.round = round;
  if (row.shareBasis == ShareBasis::net) {
    for (const auto& line : row.sourceLines) share.sources.push_back({line.label, line.grossKrw});
  } else {
    share.sources.push_back({"총 후원액", row.grossKrw});
  }
  share.baseKrw = row.baseKrw;
  share.ratePct = row.ratePct;
  share.shareKrw = row.shareKrw;
  if (row.taxMode == TaxMode::vat10) share.vatKrw = vatOf(row.shareKrw);
  if (row.taxMode == TaxMode::withholding33) share.withholdingKrw = withholdingOf(row.shareKrw, rule).total();
  return share;
}

}  // namespace

std::vector<BjRoundBreakdown> roundBreakdown(const std::vector<RoundSummary>& rounds, const BjRules& rules, const SeasonConfig& config,
                                             const SettlementResult& season) {
  SeasonConfig roundConfig = config;
  // MC fees are dropped from a copy, so the caller's config and the season result keep theirs.
  roundConfig.mcFees.clear();
  const TaxRule& rule = taxRuleFor(config.payDate);
  OrderedMap<std::string, std::vector<RoundShare>> perBj;
  for (const auto& round : rounds) {
    SettlementResult result = computeSettlement(round.summary, rules, roundConfig, PayoutInputs{});
    std::string label = normalizedRoundLabel(round.round);
    // Rows paid on another basis are skipped here and again in the season loop, so both sides
    // cover the same kind of pay.
    for (const auto& row : result.rows)
      if (row.basis == PayBasis::amount) perBj[row.name].push_back(shareOfRow(row, label, rule));
  }
  std::vector<BjRoundBreakdown> out;
  for (const auto& row : season.rows) {
    if (row.basis != PayBasis::amount) continue;
    BjRoundBreakdown bj;
    bj.name = row.name;
    if (const auto* shares = perBj.find(row.name)) bj.rounds = *shares;
    bj.total = shareOfRow(row, "합계", rule);
    OrderedMap<std::string, std::int64_t> byLabel;
    std::int64_t roundShares = 0;
    for (const auto& share : bj.rounds) {
      roundShares += share.shareKrw;
      for (const auto& source : share.sources) byLabel[source.label] += source.grossKrw;
    }
    // The season row's own lines give way to the sums of the round lines, so the sources under the
    // total add up to those listed above it. The total's base, share and tax still come from the
    // season row.
    bj.total.sources.clear();
    for (const auto& [label, gross] : byLabel) bj.total.sources.push_back({label, gross});
    // Positive when the rounds add up to more than the season: shares of 3,334 and 3,334 against
    // 6,667 give 1. The note shows the size without the sign.
    bj.roundingGap = roundShares - row.shareKrw;
    if (bj.roundingGap != 0)
      bj.gapNote = "회차마다 반올림해서 회차 정산분을 더하면 합계와 " + wonText(bj.roundingGap < 0 ? -bj.roundingGap : bj.roundingGap) +
                   " 차이가 나요. 지급은 합계 기준이에요.";
    out.push_back(std::move(bj));
  }
  return out;
}

std::vector<RoundSummary> roundSummariesOf(const ImportResult& import, bool includeRepresentative, bool includeUnassigned,
                                           std::optional<std::string_view> onlyGroup) {
  // Each row's round is found once; the rows of one round are then gathered,
  // summarised and let go before the next, so only one round is copied at a time.
  OrderedMap<std::string, std::size_t> roundIndex;
  for (const auto& round : import.rounds) {
    if (roundIndex.contains(round)) continue;
    // Read before the insertion, so the first round gets index 0 and the indices match the slots
    // of rowsInRound.
    const std::size_t next = roundIndex.size();
    roundIndex.set(round, next);
  }
  // No real index can reach this value, so rows of other groups, or of a round not listed in the
  // import, match no round below.
  constexpr std::size_t kNoRound = static_cast<std::size_t>(-1);
  std::vector<std::size_t> rowRound(import.rows.size(), kNoRound);
  std::vector<std::size_t> rowsInRound(roundIndex.size(), 0);
  for (std::size_t i = 0; i < import.rows.size(); ++i) {
    if (onlyGroup && import.rows[i].group != *onlyGroup) continue;
    if (const auto* index = roundIndex.find(roundOfRow(import.rows[i]))) {
      rowRound[i] = *index;
      ++rowsInRound[*index];
    }
  }
  std::vector<RoundSummary> out;
  for (const auto& round : inRoundOrder(import.rounds)) {
    // Dereferenced without a check because the labels being ordered are the same ones that filled
    // roundIndex. A round left with no rows after the group filter still gets a summary.
    const std::size_t index = *roundIndex.find(round);
    std::vector<DonationRow> rows;
    rows.reserve(rowsInRound[index]);
    for (std::size_t i = 0; i < import.rows.size(); ++i)
      if (rowRound[i] == index) rows.push_back(import.rows[i]);
    out.push_back({round, summarizeDonations(rows, includeRepresentative, includeUnassigned)});
  }
  return out;
}

}  // namespace moasem
