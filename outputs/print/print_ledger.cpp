/*
 * Writes label, value and note rows as an HTML table, choosing each row's layout from the value's
 * text alone. renderLedger asks readsAsAmount whether the value is a plain figure, so a caller
 * changes the layout simply by how it words the value.
 */
#include "outputs/print/print_ledger.h"

#include "outputs/pages/html_text.h"

namespace moasem::print {
namespace {

constexpr std::string_view kMinus = "\u2212";
constexpr std::string_view kWon = "원";

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool readsAsAmount(std::string_view value) {
  // The unit takes several bytes, so it is compared and removed as a string. A value with neither
  // unit leaves at once: "12" is text.
  if (value.size() >= kWon.size() && value.substr(value.size() - kWon.size()) == kWon) value.remove_suffix(kWon.size());
  else if (!value.empty() && value.back() == '%') value.remove_suffix(1);
  else return false;
  if (value.substr(0, kMinus.size()) == kMinus) value.remove_prefix(kMinus.size());
  else if (!value.empty() && value.front() == '-') value.remove_prefix(1);
  // Digits in groups (a comma only between digits), then an optional fraction.
  std::size_t i = 0;
  bool digits = false;
  // In "1,234" the comma passes because digits stand on both sides; ",5" and "1," stop here and
  // are refused below.
  while (i < value.size() && (isDigit(value[i]) || (value[i] == ',' && digits && i + 1 < value.size() && isDigit(value[i + 1])))) {
    digits = digits || isDigit(value[i]);
    ++i;
  }
  if (!digits) return false;
  if (i < value.size() && value[i] == '.') {
    ++i;
    std::size_t fraction = i;
    while (i < value.size() && isDigit(value[i])) ++i;
    // A point needs a digit after it, so "12.%" is not an amount.
    if (i == fraction) return false;
  }
  // Leftover characters mean a sentence: "1,000원 + 2%" loses its "%" and then stops at "원".
  return i == value.size();
}

std::string renderLedger(const std::vector<LedgerRow>& rows) {
  std::string out = "<table class=\"ledger\"><tbody>";
  for (const auto& row : rows) {
    out += row.strong ? "<tr class=\"strong\">" : "<tr>";
    out += "<th scope=\"row\">" + escapeHtml(row.label) + "</th>";
    if (readsAsAmount(row.value)) {
      out += "<td class=\"num\">" + escapeHtml(row.value) + "</td><td class=\"note\">" + escapeHtml(row.note) + "</td>";
    } else {
      std::string text = row.value;
      if (!row.note.empty()) text += " · " + row.note;
      // The span of two keeps three columns in both kinds of row.
      out += "<td class=\"text\" colspan=\"2\">" + escapeHtml(text) + "</td>";
    }
    out += "</tr>";
  }
  out += "</tbody></table>";
  return out;
}

}  // namespace moasem::print
