#pragma once
// A broadcaster's workbook ("BJ별_정산/{name}.xlsx") and the workbook of a
// settlement row without donations.

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/import/import_types.h"
#include "outputs/workbooks/workbook_inputs.h"

namespace moasem::workbooks {

// A group's donation rows in file order, pointing into the season's rows.
using GroupRows = std::vector<const DonationRow*>;
// Every group's rows, keyed by the rows' group name ("" for unassigned rows).
// Only looked up, never iterated.
using RowsByGroup = std::unordered_map<std::string, GroupRows>;

// Sheets: with a payout part "지급 명세" (and "회차별 정산" when the
// breakdown has rounds), then "정산 요약", "후원자별 정산", "후원 상세".
// `rows` are the group's donation rows.
xlsx::Workbook buildGroupWorkbook(const GroupTotal& group, const std::vector<DonationRow>& rows, const GroupWorkbookOptions& options,
                                  const std::optional<PayoutPart>& payoutPart = std::nullopt);
xlsx::Workbook buildGroupWorkbook(const GroupTotal& group, const GroupRows& rows, const GroupWorkbookOptions& options,
                                  const std::optional<PayoutPart>& payoutPart = std::nullopt);

// Just "지급 명세", titled with the row's name.
xlsx::Workbook buildPayoutOnlyWorkbook(const PayoutPart& payoutPart, const GroupWorkbookOptions& options);

// The donation rows of one group, in file order.
std::vector<DonationRow> rowsOfGroup(const std::vector<DonationRow>& rows, const GroupTotal& group);

// All rows sorted into their groups in one pass; `rows` must outlive the result.
RowsByGroup rowsByGroup(const std::vector<DonationRow>& rows);
// One group's rows from that sorting (empty when the group has none).
const GroupRows& rowsOfGroup(const RowsByGroup& byGroup, const GroupTotal& group);

}  // namespace moasem::workbooks
