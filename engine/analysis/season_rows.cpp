/*
 * Flattens the confirmed seasons of several workspaces into rows and sums them up. seasonRows
 * orders each workspace's rows and gives them a margin and its change; channelTotals folds those
 * rows into one total per workspace, and companyTotal folds the totals into one. All margins come
 * from marginTenths, and those of the totals are worked out again from the summed amounts, not
 * averaged. compactWonText stands apart and only formats an amount.
 */
#include "engine/analysis/season_rows.h"

#include <algorithm>

#include "base/text.h"
#include "engine/common/won_text.h"

namespace moasem {
namespace {

using Wide = __int128;

// floor(a ÷ b) for b > 0.
Wide floorDiv(Wide a, Wide b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

// Exact halves go up for losses too: a profit of -1 on a receipt of 2000 is -0.5 tenths and
// becomes 0, not -1.
std::optional<std::int64_t> marginTenths(std::int64_t profitKrw, std::int64_t receiptKrw) {
  if (receiptKrw <= 0) return std::nullopt;
  // round half up: floor(profit × 1000 ÷ receipt + ½)
  return static_cast<std::int64_t>(floorDiv(Wide(profitKrw) * 2000 + receiptKrw, Wide(receiptKrw) * 2));
}

std::vector<SeasonRow> seasonRows(const std::vector<WorkspaceFinals>& workspaces) {
  std::vector<SeasonRow> out;
  for (const WorkspaceFinals& ws : workspaces) {
    std::vector<SeasonRow> rows;
    for (const auto& [key, final] : ws.finals) {
      SeasonRow row;
      row.workspaceId = ws.workspaceId;
      row.workspace = ws.workspace;
      // The map key stands in when the record carries no season name.
      row.season = final.season.empty() ? key : final.season;
      row.on = final.on;
      row.summary = final.summary;
      if (final.summary) row.marginTenths = marginTenths(final.summary->profitKrw, final.summary->companyReceiptKrw);
      rows.push_back(std::move(row));
    }
    // By date, then season name; the collation runs once for the names.
    sortByCollation(rows, [](const SeasonRow& r) { return r.season; });
    // The sort must be stable and come after the one by name, so that seasons with equal dates
    // keep their name order. Dates are compared as text.
    std::stable_sort(rows.begin(), rows.end(), [](const SeasonRow& a, const SeasonRow& b) { return a.on < b.on; });
    std::optional<std::int64_t> previous;
    for (SeasonRow& row : rows) {
      // A row without a margin gets no delta and does not reset the chain: after 100, none and 150
      // the third row shows +50.
      if (!row.marginTenths) continue;
      if (previous) row.marginDeltaTenths = *row.marginTenths - *previous;
      previous = row.marginTenths;
    }
    for (SeasonRow& row : rows) out.push_back(std::move(row));
  }
  return out;
}

std::vector<ChannelTotal> channelTotals(const std::vector<SeasonRow>& rows) {
  std::vector<ChannelTotal> out;
  for (const SeasonRow& row : rows) {
    // Only the last total is compared, so the rows of one workspace must be adjacent; otherwise it
    // would get a second total.
    if (out.empty() || out.back().workspaceId != row.workspaceId) {
      ChannelTotal total;
      total.workspaceId = row.workspaceId;
      total.workspace = row.workspace;
      out.push_back(std::move(total));
    }
    // Skipped after the total is created, so a workspace with no summaries still appears, with
    // zero seasons.
    if (!row.summary) continue;
    ChannelTotal& total = out.back();
    total.seasons++;
    total.revenueGrossKrw += row.summary->revenueGrossKrw;
    total.companyReceiptKrw += row.summary->companyReceiptKrw;
    total.profitKrw += row.summary->profitKrw;
  }
  for (ChannelTotal& total : out) total.marginTenths = marginTenths(total.profitKrw, total.companyReceiptKrw);
  return out;
}

std::string compactWonText(std::int64_t krw) {
  const std::string sign = krw < 0 ? kMinusSign : "";
  const std::int64_t n = krw < 0 ? -krw : krw;
  if (n >= 100'000'000) {
    // Rounds to tenths of 억: 123,456,789 becomes 12 and prints as "1.2억". A zero tenth is dropped,
    // so 200,000,000 prints as "2억".
    const std::int64_t tenths = (n + 5'000'000) / 10'000'000;
    std::string text = groupedDigits(tenths / 10);
    if (tenths % 10 != 0) text += "." + std::to_string(tenths % 10);
    return sign + text + "억";
  }
  // Rounds half up to whole 만: 345,000 + 5,000 gives 35.
  if (n >= 10'000) return sign + groupedDigits((n + 5'000) / 10'000) + "만";
  return sign + groupedDigits(n) + "원";
}

ChannelTotal companyTotal(const std::vector<ChannelTotal>& channels) {
  ChannelTotal all;
  all.workspace = "회사 전체";
  // Replaces the default of 1 with the number of totals passed in, including those without counted
  // seasons.
  all.channels = static_cast<std::int64_t>(channels.size());
  for (const ChannelTotal& c : channels) {
    all.seasons += c.seasons;
    all.revenueGrossKrw += c.revenueGrossKrw;
    all.companyReceiptKrw += c.companyReceiptKrw;
    all.profitKrw += c.profitKrw;
  }
  all.marginTenths = marginTenths(all.profitKrw, all.companyReceiptKrw);
  return all;
}

}  // namespace moasem
