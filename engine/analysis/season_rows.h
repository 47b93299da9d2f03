#pragma once
// The confirmed seasons of every workspace side by side: each with its
// margin and the change from the one before, and the totals per channel.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/season/season_types.h"

namespace moasem {

// One workspace's confirmed seasons (a workspace is typically one channel).
struct WorkspaceFinals {
  std::string workspaceId;
  std::string workspace;  // its name
  SeasonFinals finals;
};

struct SeasonRow {
  std::string workspaceId;
  std::string workspace;
  std::string season;
  std::string on;  // confirmation date
  std::optional<FinalSummary> summary;
  std::optional<std::int64_t> marginTenths;  // percent × 10
  std::optional<std::int64_t> marginDeltaTenths;
  bool operator==(const SeasonRow&) const = default;
};

// Margin in tenths of a percent: round(profit ÷ receipt × 1000); none
// without a positive receipt.
std::optional<std::int64_t> marginTenths(std::int64_t profitKrw, std::int64_t receiptKrw);

// Per workspace in the order given, within it by confirmation date, then
// season name (Korean, numeric); deltas against the previous known margin
// of the same workspace.
std::vector<SeasonRow> seasonRows(const std::vector<WorkspaceFinals>& workspaces);

struct ChannelTotal {
  std::string workspaceId;  // "" for the company total
  std::string workspace;
  std::int64_t channels = 1;
  std::int64_t seasons = 0;  // finals with a summary
  std::int64_t revenueGrossKrw = 0;
  std::int64_t companyReceiptKrw = 0;
  std::int64_t profitKrw = 0;
  std::optional<std::int64_t> marginTenths;
  bool operator==(const ChannelTotal&) const = default;
};

// One total per workspace that has rows, in row order.
std::vector<ChannelTotal> channelTotals(const std::vector<SeasonRow>& rows);
// The chart's short amount: "1.2억" from 100,000,000 won, "35만" from 10,000,
// else "9,999원"; "−" in front of a loss.
std::string compactWonText(std::int64_t krw);

// "회사 전체": the same over every channel.
ChannelTotal companyTotal(const std::vector<ChannelTotal>& channels);

}  // namespace moasem
