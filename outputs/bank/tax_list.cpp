/*
 * Works out withholding tax for pasted lines and writes the result as a workbook, a CSV or a
 * transfer list. The pasted amount is taken as the gross, or the gross is first searched for from
 * the wanted net; from there on both cases share the same tax calculation. The totals are summed
 * while the lines are built, and both file writers print those sums instead of adding up again.
 * For payment, the nets go back through the pasted-list checks, which parse the accounts for the
 * first time.
 */
#include "outputs/bank/tax_list.h"

#include <algorithm>

#include "engine/payout/calculator.h"
#include "engine/payout/tax_rule.h"
#include "outputs/bank/transfer_csv.h"
#include "outputs/workbooks/blocks.h"

namespace moasem {
namespace {

using xlsx::StyleId;

std::string fileStem(std::string_view today) {
  // Keeps only the digits, so 2025-03-07 gives 20250307.
  std::string digits;
  for (char c : today)
    if (c >= '0' && c <= '9') digits += c;
  return "3.3%-계산-" + digits;
}

StyleId styleOf(xlsx::Workbook& book, bool bold, const char* format) {
  workbooks::Look look;
  look.bold = bold;
  look.numberFormat = format;
  look.vertical = xlsx::VerticalAlignment::Bottom;
  return workbooks::lookStyle(book, look);
}

}  // namespace

TaxList computeTaxList(const PastedReading& reading, TaxListBasis basis) {
  const TaxRule& rule = taxRuleFor(std::nullopt);
  TaxList list;
  // The lines that could not be read come first; those whose gross is too large are added during
  // the loop and sorted in at the end.
  list.leftOut = reading.problems;
  for (const PastedLine& line : reading.lines) {
    if (line.amount == 0) {
      // Zero lines are only counted; they get no row and no entry in `leftOut`.
      ++list.zeroCount;
      continue;
    }
    std::int64_t gross = line.amount;
    if (basis == TaxListBasis::net) {
      std::optional<std::int64_t> found = grossUpNet(line.amount);
      // The empty result has to be tested before the value is read. A line dropped here adds
      // nothing to the totals.
      if (!found || *found > kCalculatorWonCap) {
        list.leftOut.push_back({line.line, line.name, line.text, kTaxListTooLarge});
        continue;
      }
      gross = *found;
    }
    WithholdingTax tax = withholdingOf(gross, rule);
    // The net is worked out again from the gross even when a net was asked for, so gross, taxes
    // and net agree in each row. A gross of 1,000,000 with taxes of 30,000 and 3,000 gives
    // 967,000.
    TaxLine out{line.line, line.text, line.name, line.account, gross, tax.incomeTax, tax.localTax, gross - tax.total()};
    list.totals.grossKrw += out.grossKrw;
    list.totals.incomeTaxKrw += out.incomeTaxKrw;
    list.totals.localTaxKrw += out.localTaxKrw;
    list.totals.netKrw += out.netKrw;
    list.anyAccount = list.anyAccount || !out.account.empty();
    list.lines.push_back(std::move(out));
  }
  std::stable_sort(list.leftOut.begin(), list.leftOut.end(), [](const PastedProblem& a, const PastedProblem& b) { return a.line < b.line; });
  return list;
}

TaxList readTaxList(std::string_view text, TaxListBasis basis) { return computeTaxList(readPastedLines(text, kPastedNegativeNotComputed), basis); }

std::string taxListLeftOutHeading(std::size_t count) { return "계산에서 뺀 줄 " + std::to_string(count) + "개"; }

std::string taxListLeftOutText(const PastedProblem& problem) {
  return std::to_string(problem.line) + "번째 줄 「" + problem.text + "」: " + problem.reason;
}

std::string taxListWorkbookFileName(std::string_view today) { return fileStem(today) + ".xlsx"; }
std::string taxListCsvFileName(std::string_view today) { return fileStem(today) + ".csv"; }

xlsx::Workbook buildTaxListWorkbook(const TaxList& list, const std::string& font) {
  xlsx::Workbook book = workbooks::newWorkbook(font.empty() ? workbooks::kDefaultFontName : font);
  xlsx::Sheet& sheet = book.addSheet("3.3% 계산");
  StyleId header = styleOf(book, true, "General");
  StyleId text = styleOf(book, false, "General");
  StyleId amount = styleOf(book, false, "#,##0");
  StyleId totalText = styleOf(book, true, "General");
  StyleId totalAmount = styleOf(book, true, "#,##0");

  sheet.columnWidths[1] = 14;
  for (std::uint32_t c = 2; c <= 5; ++c) sheet.columnWidths[c] = 16;
  // Columns count from 1 and the header array from 0.
  for (std::uint32_t c = 1; c <= 5; ++c) sheet.set(1, c, TAX_LIST_HEADERS[c - 1], header);
  std::uint32_t row = 2;
  // Writes to whichever row `row` holds at the time of the call, so the loop may move on only
  // after the amounts are written.
  auto amounts = [&](std::int64_t gross, std::int64_t income, std::int64_t local, std::int64_t net, StyleId style) {
    sheet.set(row, 2, gross, style);
    sheet.set(row, 3, income, style);
    sheet.set(row, 4, local, style);
    sheet.set(row, 5, net, style);
  };
  for (const TaxLine& line : list.lines) {
    sheet.set(row, 1, line.name, text);
    amounts(line.grossKrw, line.incomeTaxKrw, line.localTaxKrw, line.netKrw, amount);
    ++row;
  }
  // After the loop `row` is the first free row; with no lines the total stands right under the
  // header.
  sheet.set(row, 1, "합계", totalText);
  const TaxListTotals& t = list.totals;
  amounts(t.grossKrw, t.incomeTaxKrw, t.localTaxKrw, t.netKrw, totalAmount);
  workbooks::applyPageSetup(sheet);
  workbooks::finishWorkbook(book);
  return book;
}

std::string buildTaxListCsv(const TaxList& list) {
  // The byte-order mark lets spreadsheet programs such as Excel recognise the text as UTF-8 and
  // show the Korean correctly.
  std::string out = "\xEF\xBB\xBF";
  auto line = [&](std::string_view name, std::int64_t gross, std::int64_t income, std::int64_t local, std::int64_t net) {
    out += csvTextField(name);
    // The numbers are written without thousands marks, since a comma would start a new field.
    for (std::int64_t n : {gross, income, local, net}) out += "," + std::to_string(n);
    out += "\r\n";
  };
  for (std::size_t c = 0; c < 5; ++c) out += (c ? "," : "") + csvTextField(TAX_LIST_HEADERS[c]);
  out += "\r\n";
  for (const TaxLine& l : list.lines) line(l.name, l.grossKrw, l.incomeTaxKrw, l.localTaxKrw, l.netKrw);
  const TaxListTotals& t = list.totals;
  line("합계", t.grossKrw, t.incomeTaxKrw, t.localTaxKrw, t.netKrw);
  return out;
}

PastedTransferList taxListTransferList(const TaxList& list) {
  PastedReading nets;
  nets.lines.reserve(list.lines.size());
  // The original line numbers and texts are kept, so the account notes point at what the user
  // pasted. Only calculated lines are passed on: the zero and left-out lines of the tax list do
  // not appear in the transfer list's count or problems.
  for (const TaxLine& l : list.lines) nets.lines.push_back({l.line, l.text, l.name, l.account, l.netKrw});
  return checkPastedLines(nets);
}

std::string taxListTransferLead(std::size_t lines, std::string_view title) {
  return "대량이체 파일은 실지급액 " + std::to_string(lines) + "줄 · 받는 분 통장에 「" + std::string(title) + "」로 보여요.";
}

}  // namespace moasem
