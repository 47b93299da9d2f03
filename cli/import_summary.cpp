/*
 * Lays out a finished import as Korean text for reading. A headline of totals comes first, then
 * one line per file, then a table of BJ totals and a count of lines to check. The last two appear
 * only when there is something to show.
 */
#include "cli/import_summary.h"

#include "cli/text_table.h"
#include "engine/common/won_text.h"

namespace moasem::cli {
namespace {

// The header of the amount column ("후원하트"), else "수량".
std::string amountTitle(const ImportResult& result) {
  // Takes the first header mapped to the amount role.
  for (const auto& [header, role] : result.mapping)
    if (role == ColumnRole::amount) return header;
  return "수량";
}

// Sheet and round are each put in front of what is there, so the round ends up first: round "2",
// sheet "A" and 120 rows give "2 · 시트 A · 120줄".
std::string fileLine(const ImportedFile& file) {
  std::string line = std::to_string(file.rows) + "줄";
  if (file.sheet) line = "시트 " + *file.sheet + " · " + line;
  if (file.round) line = *file.round + " · " + line;
  // The duplicate note goes at the end, and is left out when no rows were dropped.
  if (file.duplicates && file.duplicates->rows > 0)
    line += " · 겹친 " + groupedDigits(file.duplicates->rows) + "줄 뺌 (" + file.duplicates->sameAs + "에 있어요)";
  return line;
}

}  // namespace

std::string importSummaryText(const MergedImport& merged, const ImportResult& result) {
  const DonationTotals& totals = result.result.totals;
  std::string out = "후원 파일 " + std::to_string(merged.files.size()) + "개 · 후원 " + groupedDigits(totals.count) + "건 · BJ " +
                    groupedDigits(totals.groupCount) + "명";
  if (result.skipped > 0) out += " · 읽지 않은 줄 " + groupedDigits(result.skipped) + "줄";
  out += "\n";

  TextTable files({TextTable::Align::left, TextTable::Align::left});
  for (const auto& file : merged.files) files.add({file.name, fileLine(file)});
  out += files.text("  ");

  if (!result.result.groups.empty()) {
    out += "\nBJ별 합계\n";
    TextTable groups({TextTable::Align::left, TextTable::Align::right, TextTable::Align::right, TextTable::Align::right});
    groups.add({"BJ", "후원", "후원자", amountTitle(result)});
    for (const auto& g : result.result.groups) {
      std::string name = g.name;
      // The mark is added to a copy of the name, leaving the result unchanged.
      if (g.isRepresentative) name += " (대표)";
      groups.add({name, groupedDigits(g.count) + "건", groupedDigits(g.uniqueSubjects) + "명", groupedDigits(g.totalAmount)});
    }
    // Uses the import's own totals instead of adding up the rows above; a donor who gave to two
    // BJs would be counted twice in such a sum.
    groups.add({"합계", groupedDigits(totals.count) + "건", groupedDigits(totals.uniqueSubjects) + "명", groupedDigits(totals.totalAmount)});
    out += groups.text("  ");
  }

  if (!result.result.issues.empty()) out += "\n확인할 줄 " + groupedDigits(static_cast<std::int64_t>(result.result.issues.size())) + "개\n";
  return out;
}

}  // namespace moasem::cli
