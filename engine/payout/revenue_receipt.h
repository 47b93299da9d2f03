#pragma once
// Revenue, the company's receipt from the platform, the exchange-code pools
// and the P2P tally of one settlement.

#include "engine/payout/settlement_context.h"
#include "engine/payout/source_lines.h"

namespace moasem {

struct RevenueOutcome {
  std::int64_t tableUnits = 0;    // F: units of the table's groups
  std::int64_t revenueUnits = 0;  // P: every unit kept by the import
  SourceTallies sources;
  NetLines lines;  // with source rules
  std::int64_t grossKrw = 0;
  std::int64_t netKrw = 0;
  Wide exactGross = 0;  // 1/10000 won
  Wide exactNet = 0;    // 1/10000 won (the gross without source rules)
  std::int64_t receiptKrw = 0;
  std::vector<CodeGroup> codeGroups;
  ReceiptGroups groups;  // table groups first
  std::optional<P2pSummary> p2p;
};

RevenueOutcome computeRevenue(const SettlementContext& ctx, const std::vector<const GroupTotal*>& tableGroups);

}  // namespace moasem
