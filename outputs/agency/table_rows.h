#pragma once
// Row looks of the agency statement and the round ledger: header, data and
// total rows, and the ledger's merged heading rows.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "outputs/workbooks/blocks.h"

namespace moasem::agency {

// Bold size 10, centred, wrapped, HEADER fill, thin borders; height 24.
void writeTableHeader(xlsx::Workbook& book, xlsx::Sheet& sheet, std::uint32_t row, const std::vector<std::string>& headers);

// A data cell: numbers right in `numberFormat`, text centred in the first
// column and left with indent 1 elsewhere; thin borders.
void putDataCell(xlsx::Workbook& book, xlsx::Sheet& sheet, std::uint32_t row, std::uint32_t column, xlsx::CellValue value,
                 const std::string& numberFormat = workbooks::numfmt::COUNT);
inline constexpr double kDataRowHeight = 18;

// A total cell: bold size 10, HEADER fill, double OUTLINE top, thin other
// borders; numbers right in `numberFormat`, text centred.
void putTotalCell(xlsx::Workbook& book, xlsx::Sheet& sheet, std::uint32_t row, std::uint32_t column, xlsx::CellValue value,
                  const std::string& numberFormat = workbooks::numfmt::COUNT);
inline constexpr double kTotalRowHeight = 20;

// Merged across `columns`: the title (16 bold, centred, medium bottom, 32),
// a block heading (11 bold, bottom-left, indent 1, 24), a note (9, left,
// indent 1, wrapped, 18).
void writeLedgerTitle(xlsx::Workbook& book, xlsx::Sheet& sheet, std::uint32_t row, std::uint32_t columns, std::string text);
void writeLedgerBlockHeading(xlsx::Workbook& book, xlsx::Sheet& sheet, std::uint32_t row, std::uint32_t columns, std::string text);
void writeLedgerNote(xlsx::Workbook& book, xlsx::Sheet& sheet, std::uint32_t row, std::uint32_t columns, std::string text);

// "A1:C1"-style SUM over one column's rows, or the plain total without rows.
xlsx::CellValue columnSum(std::uint32_t column, std::uint32_t firstRow, std::uint32_t lastRow, std::int64_t total);

// max(low, min(high, header length × 1.7)).
double headerWidth(std::string_view header, double low, double high);

}  // namespace moasem::agency
