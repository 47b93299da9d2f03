/*
 * Puts together the printable HTML document for a print target. pagesOf picks the target's pages,
 * and both printPageTitles and buildPrintDocument go through it, so the titles match the printed
 * pages. buildPrintDocument then wraps each page in a section with watermark, header and body. An
 * unknown broadcaster or agency name ends in a UserError before any of the document is written.
 * Two further functions map target kinds to their texts and back.
 */
#include "outputs/print/print_document.h"

#include "base/user_error.h"
#include "outputs/package/document_numbers_by_key.h"
#include "outputs/pages/html_text.h"
#include "outputs/print/print_css.h"
#include "outputs/print/print_header.h"
#include "outputs/print/print_pages.h"

namespace moasem {
namespace {

using print::PrintPage;

// All three amounts must be zero to drop a row: one with donations but no net pay still gets its
// statement.
bool isAllZero(const SettlementRow& row) { return row.grossKrw == 0 && row.preTaxKrw == 0 && row.netPay == 0; }

// The unassigned group is refused even when asked for by its name. The reference leads into
// result, which must outlive it.
const SettlementRow& printedRow(const SettlementResult& result, const std::string& name) {
  for (const auto& row : result.rows)
    if (row.name == name && !row.isUnassigned) return row;
  throw UserError("「" + name + "」은(는) BJ 지급 목록에 없어요.");
}

// The kind is tested as well, so an individual recipient of the same name is not printed as an
// agency.
const Recipient& printedAgency(const SettlementResult& result, const std::string& name) {
  for (const auto& recipient : result.recipients)
    if (recipient.kind == "agency" && recipient.name == name) return recipient;
  throw UserError("「" + name +
                  "」은(는) 이체 목록에 있는 엔터가 아니에요. 시즌 설정에 엔터로 등록했는지, 소속 BJ 가 있는지 확인해 "
                  "주세요.");
}

std::vector<PrintPage> statementPages(const print::PrintInputs& inputs) {
  std::vector<PrintPage> following;
  for (const auto& row : inputs.result.rows)
    if (!row.isUnassigned && !isAllZero(row)) following.push_back(print::broadcasterPrintPage(inputs, row));
  for (const auto& recipient : inputs.result.recipients)
    if (recipient.kind == "agency") following.push_back(print::agencyPrintPage(inputs, recipient));
  std::vector<PrintPage> pages;
  pages.reserve(following.size() + 1);
  // The cover is built from the finished pages, so this has to come before the loop that moves
  // them out of following.
  pages.push_back(print::statementsCoverPage(inputs, following));
  for (auto& page : following) pages.push_back(std::move(page));
  return pages;
}

// Each target kind yields at least one page or throws; buildPrintDocument relies on that when it
// reads pages.front().
std::vector<PrintPage> pagesOf(const SettlementResult& result, const PrintTarget& target, const PrintContext& context) {
  print::PrintInputs inputs{result, context, print::printSeasonText(result.config.season, context.fileName),
                            documentNumbersByKey(result, context.today)};
  switch (target.kind) {
    case PrintTargetKind::bj: return {print::broadcasterPrintPage(inputs, printedRow(result, target.name))};
    case PrintTargetKind::agency: return {print::agencyPrintPage(inputs, printedAgency(result, target.name))};
    case PrintTargetKind::statements: return statementPages(inputs);
    case PrintTargetKind::all: break;
  }
  return {print::seasonTallyPage(inputs)};
}

// Counts matches that do not overlap. The part must not be empty: the search would then advance by
// zero and never end.
std::size_t countOf(const std::string& text, std::string_view part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

// The label once per printed sheet. A page that runs over several sheets
// (a long tally) gets one label per sheet it may fill: the layer stacks one
// sheet-high block per label and clips what the page does not reach, so a
// generous count (a sheet holds more than 15 table rows, even wrapped ones)
// costs nothing.
std::string watermarkLayer(const std::optional<std::string>& watermark, const std::string& body) {
  if (!watermark || watermark->empty()) return {};
  // The division rounds down, and the leading 1 gives a short page its label: 14 rows make 1
  // label, 15 make 2 and 31 make 3.
  std::size_t sheets = 1 + countOf(body, "<tr") / 15;
  std::string label = "<span>" + escapeHtml(*watermark) + "</span>";
  std::string out = "<div class=\"watermark\" aria-hidden=\"true\">";
  for (std::size_t i = 0; i < sheets; ++i) out += label;
  return out + "</div>";
}

}  // namespace

std::string_view printTargetKindText(PrintTargetKind kind) {
  switch (kind) {
    case PrintTargetKind::bj: return "bj";
    case PrintTargetKind::agency: return "agency";
    case PrintTargetKind::statements: return "statements";
    case PrintTargetKind::all: break;
  }
  return "all";
}

// Runs the candidates through printTargetKindText, so both directions share one set of texts. A
// new kind must be added to this list as well as to that switch. The match is exact: BJ in
// capitals gives nullopt.
std::optional<PrintTargetKind> printTargetKindFromText(std::string_view text) {
  for (auto kind : {PrintTargetKind::bj, PrintTargetKind::agency, PrintTargetKind::statements, PrintTargetKind::all})
    if (printTargetKindText(kind) == text) return kind;
  return std::nullopt;
}

// Builds the complete pages just to read their titles, so it throws the same UserError for an
// unknown name as the document does.
std::vector<std::string> printPageTitles(const SettlementResult& result, const PrintTarget& target, const PrintContext& context) {
  std::vector<std::string> titles;
  for (const auto& page : pagesOf(result, target, context)) titles.push_back(page.title);
  return titles;
}

std::string buildPrintDocument(const SettlementResult& result, const PrintTarget& target, const PrintContext& context) {
  // The pages are collected before any header is written because each header line takes the page
  // count: with three pages, the second passes 2 and 3.
  std::vector<PrintPage> pages = pagesOf(result, target, context);
  std::string season = print::printSeasonText(result.config.season, context.fileName);
  std::string meta = print::printMetaText(context.roundLabels, context.today);

  std::string out;
  out += "<!doctype html>\n<html lang=\"ko\">\n<head>\n<meta charset=\"utf-8\">\n";
  // Nothing in the document may run or load: styles inline, pictures as data: URLs only.
  out +=
      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline'; "
      "img-src data:\">\n";
  out += "<meta name=\"robots\" content=\"noindex\">\n";
  out += "<title>" + escapeHtml(pages.front().title) + "</title>\n<style>";
  out += print::kPrintCss;
  out += "</style>\n</head>\n<body>\n<div class=\"print-layer\">\n";
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const PrintPage& page = pages[i];
    std::string line = print::printHeaderLine({page.docNo, page.withSeason ? season : std::string(), meta, i + 1, pages.size()});
    out += "<section class=\"print-page\">" + watermarkLayer(context.watermark, page.body);
    out += "<header class=\"print-header\"><h1>" + escapeHtml(page.title) + "</h1><p class=\"print-meta\">" + escapeHtml(line) + "</p></header>\n";
    // The body goes in as it is, so the page builders must deliver finished HTML; title, header
    // line and watermark are escaped in this file.
    out += page.body;
    out += "\n</section>\n";
  }
  out += "</div>\n</body>\n</html>\n";
  return out;
}

}  // namespace moasem
