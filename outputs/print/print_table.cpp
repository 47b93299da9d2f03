/*
 * Renders a PrintTable as caption, head, body and optional foot in one string. Body rows and the
 * footer share appendCells, so spans and number styling behave alike in both.
 */
#include "outputs/print/print_table.h"

#include "outputs/pages/html_text.h"

namespace moasem::print {
namespace {

void appendCells(std::string& out, const std::vector<TableCell>& cells) {
  for (const auto& cell : cells) {
    out += "<td";
    if (cell.number) out += " class=\"num\"";
    // The caller must make the spans of a row add up to the number of headers; nothing here checks
    // it.
    if (cell.span > 1) out += " colspan=\"" + std::to_string(cell.span) + "\"";
    out += ">" + escapeHtml(cell.text) + "</td>";
  }
}

}  // namespace

std::string renderTable(const PrintTable& table) {
  std::string out = "<table class=\"grid\">";
  if (!table.caption.empty()) out += "<caption>" + escapeHtml(table.caption) + "</caption>";
  out += "<thead><tr>";
  for (const auto& header : table.headers) out += "<th scope=\"col\">" + escapeHtml(header) + "</th>";
  out += "</tr></thead><tbody>";
  for (const auto& row : table.rows) {
    out += "<tr>";
    appendCells(out, row);
    out += "</tr>";
  }
  out += "</tbody>";
  // Without footer cells the whole tfoot is left out, so no empty row prints.
  if (!table.footer.empty()) {
    out += "<tfoot><tr>";
    appendCells(out, table.footer);
    out += "</tr></tfoot>";
  }
  out += "</table>";
  return out;
}

}  // namespace moasem::print
