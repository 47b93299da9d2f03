#pragma once
// The agency statement ("엔터별_정산서/{name}.xlsx"): what an agency receives
// for its broadcasters, with the member table, the transfer amount and a
// round-by-round sheet.

#include <string>
#include <string_view>
#include <vector>

#include "engine/payout/payout_types.h"
#include "engine/payout/round_breakdown.h"
#include "outputs/workbooks/workbook_inputs.h"

namespace moasem {

struct AgencyStatementOptions : workbooks::CommonOptions {
  std::vector<BjRoundBreakdown> rounds;  // per BJ; members without rounds are left out of "회차별"
  std::string docNo;
  std::string signatureDataUrl;
};

// "{name} 정산서" when the name already ends with 엔터, 엔터테인먼트, ent,
// ent., entertainment or entertainment. (any letter case), else
// "{name} 엔터 정산서".
std::string agencyStatementTitle(std::string_view agencyName);

// Throws UserError when no agency recipient has that name.
xlsx::Workbook buildAgencyStatementWorkbook(const SettlementResult& payout, std::string_view agencyName, const AgencyStatementOptions& options);

}  // namespace moasem
