/*
 * Lays out one group's donors as a bordered table. The sources worth a column are picked first,
 * and that one list fixes the table width, the extra headers, the per-donor amounts and the source
 * totals, so all four stay aligned. Rows are then written from top to bottom with a running row
 * number: header, donors or a single placeholder row, total. The width reported to callers comes
 * from the same selection, so it matches what is written for the same group.
 */
#include "outputs/workbooks/donor_table.h"

#include <algorithm>

#include "outputs/workbooks/sheet_cells.h"

namespace moasem::workbooks {
namespace {

using xlsx::HorizontalAlignment;

struct SourceColumn {
  std::string source;
  std::int64_t amount = 0;
};

// Sources with a positive amount, largest first; none unless at least two.
std::vector<SourceColumn> sourceColumns(const GroupTotal& group) {
  std::vector<SourceColumn> out;
  for (const auto& [source, tally] : group.bySource)
    if (tally.amount > 0) out.push_back({source, tally.amount});
  if (out.size() < 2) return {};
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.amount > b.amount; });
  return out;
}

}  // namespace

std::uint32_t donorTableColumns(const GroupTotal& group) { return 7 + static_cast<std::uint32_t>(sourceColumns(group).size()); }

std::uint32_t writeDonorTable(xlsx::Workbook& workbook, xlsx::Sheet& sheet, std::uint32_t headerRow, const GroupTotal& group, std::int64_t unitKrw) {
  const auto sources = sourceColumns(group);
  const std::uint32_t columns = 7 + static_cast<std::uint32_t>(sources.size());

  std::vector<std::string> headers = {"순위", "아이디", "닉네임", unitWord(unitKrw), "기여도", "건수", "비중"};
  std::vector<double> widths = {6, 17, 22, 14, 12, 8, 9};
  for (const auto& s : sources) {
    headers.push_back(s.source.empty() ? "출처 없음" : s.source);
    widths.push_back(13);
  }
  setColumnWidths(sheet, widths);
  writeHeaderRow(workbook, sheet, headerRow, headers);

  const Look centerLook = cellLook(HorizontalAlignment::Center);
  const Look leftLook = cellLook(HorizontalAlignment::Left);
  const Look countLook = cellLook(HorizontalAlignment::Right, numfmt::COUNT);
  const Look shareLook = cellLook(HorizontalAlignment::Right, numfmt::SHARE);
  LazyLookStyle center(centerLook), left(leftLook), count(countLook), share(shareLook);

  std::uint32_t r = headerRow + 1;
  for (const auto& donor : group.donors) {
    put(workbook, sheet, r, 1, donor.rank, center);
    put(workbook, sheet, r, 2, donor.id, left);
    put(workbook, sheet, r, 3, donor.nick.empty() ? donor.id : donor.nick, left);
    put(workbook, sheet, r, 4, donor.amount, count);
    put(workbook, sheet, r, 5, donor.amount2, count);
    put(workbook, sheet, r, 6, donor.count, count);
    // The share format multiplies by 100 when shown, so 12.5 is stored as 0.125 and appears as
    // 12.5%.
    put(workbook, sheet, r, 7, donor.sharePct / 100, share);
    for (std::size_t i = 0; i < sources.size(); ++i) {
      // A donor who gave nothing through this source has no entry; the null pointer becomes 0 and
      // the cell is still written.
      const std::int64_t* amount = donor.bySource.find(sources[i].source);
      put(workbook, sheet, r, static_cast<std::uint32_t>(8 + i), amount ? *amount : 0, count);
    }
    sheet.rowHeights[r] = 18;
    ++r;
  }
  if (group.donors.empty()) {
    Look empty = cellLook(HorizontalAlignment::Center);
    empty.italic = true;
    empty.color = palette::MUTED;
    put(workbook, sheet, r, 1, std::string("데이터 없음"), empty);
    // Each cell under the coming merge is styled as well, so the border runs along the whole
    // merged row.
    for (std::uint32_t c = 2; c <= columns; ++c) sheet.setStyle(r, c, lookStyle(workbook, empty));
    sheet.merge(r, 1, r, columns);
    sheet.rowHeights[r] = 18;
    ++r;
  }

  Look total = totalLook();
  total.horizontal = HorizontalAlignment::Center;
  put(workbook, sheet, r, 1, std::string("합계"), total);
  for (std::uint32_t c = 2; c <= 3; ++c) sheet.setStyle(r, c, lookStyle(workbook, total));
  sheet.merge(r, 1, r, 3);
  Look totalCount = totalLook();
  totalCount.horizontal = HorizontalAlignment::Right;
  totalCount.numberFormat = numfmt::COUNT;
  put(workbook, sheet, r, 4, group.totalAmount, totalCount);
  put(workbook, sheet, r, 5, group.totalAmount2, totalCount);
  put(workbook, sheet, r, 6, group.count, totalCount);
  // The total share is the constant 1, shown as 100.0%, not a sum of the rounded shares above.
  put(workbook, sheet, r, 7, std::int64_t{1}, withFormat(totalCount, numfmt::SHARE));
  // These totals come from the group's own tallies, in the same order as the headers.
  for (std::size_t i = 0; i < sources.size(); ++i) put(workbook, sheet, r, static_cast<std::uint32_t>(8 + i), sources[i].amount, totalCount);
  sheet.rowHeights[r] = 22;

  sheet.freeze = {headerRow, 0};
  return r + 1;
}

}  // namespace moasem::workbooks
