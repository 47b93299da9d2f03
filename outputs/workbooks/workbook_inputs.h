#pragma once
// What the settlement workbooks are built from, beside the import and the
// settlement result: the options of each workbook and the payout part of a
// broadcaster's workbook.

#include <cstdint>
#include <optional>
#include <string>

#include "base/ordered_map.h"
#include "engine/payout/payout_types.h"
#include "engine/payout/round_breakdown.h"
#include "engine/payout/withholding_summary.h"
#include "outputs/workbooks/blocks.h"

namespace moasem::workbooks {

// Options every workbook shares. `madeOn` is the making date (YYYY-MM-DD,
// the caller's today); builders never read a clock.
struct CommonOptions {
  std::string title;
  std::string period;
  std::string madeOn;
  std::string font = kDefaultFontName;
  std::string watermark;  // empty: none
};

struct GroupWorkbookOptions : CommonOptions {
  std::int64_t unitKrw = 1;
  OrderedMap<std::string, std::string> roundDates;  // round → "YYYY-MM-DD"
  std::string docNo;
  std::string signatureDataUrl;  // PNG data URL when signatures go into documents
  // Donation lines per "후원 상세" sheet (a sheet's rows less its header);
  // more lines continue on "후원 상세 (2)", "후원 상세 (3)", ….
  std::uint32_t detailLinesPerSheet = 1048575;
};

// The payout of one settlement row, present when the payout is on.
struct PayoutPart {
  SettlementRow row;
  SeasonConfig config;
  std::optional<BjRoundBreakdown> rounds;
};

struct ManagerWorkbookOptions : CommonOptions {
  std::int64_t unitKrw = 1;
};

struct SeasonPayoutOptions : CommonOptions {
  std::optional<WithholdingSummary> withholding;  // none: no "원천세 신고용" sheet
  std::string signatureDataUrl;
  // Set for a viewer who may not see company figures (staff): operating
  // expenses, the company receipt, company shares and profit are left out.
  bool hideProfit = false;
};

}  // namespace moasem::workbooks
