/*
 * Assembles a group's workbook by adding its sheets in tab order and then applying the closing
 * steps, and gathers the donation rows such a workbook needs. Rows can be copied out for one group
 * by a full scan, or sorted as pointers for all groups in one pass and then looked up per group.
 * The pointer lists borrow from the caller's vector, which must stay alive and must not reallocate
 * while they are in use.
 */
#include "outputs/workbooks/group_workbook.h"

#include "outputs/workbooks/donor_table.h"
#include "outputs/workbooks/group_sheets.h"
#include "outputs/workbooks/payment_statement.h"
#include "outputs/workbooks/round_sheet.h"

namespace moasem::workbooks {
namespace {

// The closing steps both builders share, called after the last sheet has been added.
void finish(xlsx::Workbook& workbook, const CommonOptions& options) {
  applyWatermark(workbook, options.watermark);
  finishWorkbook(workbook);
}

}  // namespace

xlsx::Workbook buildGroupWorkbook(const GroupTotal& group, const std::vector<DonationRow>& rows, const GroupWorkbookOptions& options,
                                  const std::optional<PayoutPart>& payoutPart) {
  GroupRows pointers;
  pointers.reserve(rows.size());
  // These pointers are used only during the call below, while the caller still holds `rows`.
  for (const auto& row : rows) pointers.push_back(&row);
  return buildGroupWorkbook(group, pointers, options, payoutPart);
}

xlsx::Workbook buildGroupWorkbook(const GroupTotal& group, const GroupRows& rows, const GroupWorkbookOptions& options,
                                  const std::optional<PayoutPart>& payoutPart) {
  xlsx::Workbook workbook = newWorkbook(options.font);
  workbook.properties.title = options.title;
  const std::string title = groupTitle(group.name, group.isRepresentative, group.isUnassigned);
  if (payoutPart) {
    writePaymentStatementSheet(workbook, workbook.addSheet("지급 명세"), *payoutPart, title, options);
    if (payoutPart->rounds && !payoutPart->rounds->rounds.empty())
      writeRoundSheet(workbook, workbook.addSheet("회차별 정산"), payoutPart->row, *payoutPart->rounds, options);
  }
  writeGroupSummarySheet(workbook, workbook.addSheet("정산 요약"), group, options);
  {
    xlsx::Sheet& sheet = workbook.addSheet("후원자별 정산");
    writeDonorTable(workbook, sheet, 1, group, options.unitKrw);
    // The repeated print row is the row the table was started on, so the two numbers must change
    // together.
    applyPageSetup(sheet, {.repeatRow = 1u});
  }
  writeDonationDetailSheets(workbook, rows, options);
  finish(workbook, options);
  return workbook;
}

xlsx::Workbook buildPayoutOnlyWorkbook(const PayoutPart& payoutPart, const GroupWorkbookOptions& options) {
  xlsx::Workbook workbook = newWorkbook(options.font);
  workbook.properties.title = options.title;
  writePaymentStatementSheet(workbook, workbook.addSheet("지급 명세"), payoutPart, payoutPart.row.name, options);
  finish(workbook, options);
  return workbook;
}

std::vector<DonationRow> rowsOfGroup(const std::vector<DonationRow>& rows, const GroupTotal& group) {
  std::vector<DonationRow> out;
  for (const auto& row : rows) {
    // Unassigned rows are recognised by their empty group, so whatever `group.name` holds for that
    // group is not compared.
    bool match = group.isUnassigned ? row.group.empty() : row.group == group.name;
    if (match) out.push_back(row);
  }
  return out;
}

RowsByGroup rowsByGroup(const std::vector<DonationRow>& rows) {
  RowsByGroup byGroup;
  for (const auto& row : rows) byGroup[row.group].push_back(&row);
  return byGroup;
}

const GroupRows& rowsOfGroup(const RowsByGroup& byGroup, const GroupTotal& group) {
  // Static, so the returned reference stays valid when the group has no rows.
  static const GroupRows none;
  // Uses the same key as the sorting did: the empty string for the unassigned group.
  auto it = byGroup.find(group.isUnassigned ? std::string() : group.name);
  return it == byGroup.end() ? none : it->second;
}

}  // namespace moasem::workbooks
