/*
 * Builds a payment slip and a quote or transaction statement as HTML articles in strings. The
 * amounts arrive computed and are only formatted, so totals have to agree before the builders are
 * called. The helpers row and facts insert their arguments unchanged, which leaves escaping to the
 * caller: free text goes through escapeHtml, multiline or printedDate first. Each builder appends
 * its parts in page order, from the heading and the two parties to the tables and the memo.
 */
#include "outputs/office/office_documents.h"

#include "engine/bank/account_text.h"
#include "engine/common/date_text.h"
#include "engine/common/percent_text.h"
#include "engine/common/won_text.h"
#include "engine/office/business_number.h"
#include "engine/office/korean_amount.h"
#include "outputs/pages/html_text.h"

namespace moasem {
namespace {

// Stands in for a missing addressee. HTML does not collapse this character as it does plain
// spaces, so the line keeps a gap before "님" or "귀하".
constexpr const char* kFullWidthSpace = "\u3000";

std::string trimmed(std::string_view text) {
  std::size_t start = text.find_first_not_of(" \t\r\n");
  // Text of blanks only ends here; going on would call substr with npos as its start, which
  // throws.
  if (start == std::string_view::npos) return {};
  std::size_t end = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(start, end - start + 1));
}

// The result is ready for HTML, so callers must not escape it again. Text that is not a real date
// is kept as typed, trimmed and escaped.
std::string printedDate(std::string_view date) { return isRealCalendarDate(date) ? fullKoreanDateText(date) : escapeHtml(trimmed(date)); }

// Lines of a memo or note, each escaped, joined by <br>.
std::string multiline(std::string_view text) {
  std::string out;
  std::string line;
  for (char c : trimmed(text)) {
    // Dropping the carriage return makes a Windows line ending count as one break.
    if (c == '\r') continue;
    if (c == '\n') {
      // Each line is escaped before its break is added; escaping the joined text would turn the
      // <br> into visible characters.
      out += escapeHtml(line) + "<br>";
      line.clear();
    } else {
      line += c;
    }
  }
  // The last line has no newline after it, since trimming removed any, so it is added here.
  return out + escapeHtml(line);
}

// Label and value are inserted as HTML, so typed text has to be escaped before it is passed in. A
// null cls leaves out the class attribute.
std::string row(const std::string& label, const std::string& value, const char* cls = nullptr) {
  std::string out = cls ? std::string("<tr class=\"") + cls + "\">" : std::string("<tr>");
  return out + "<th scope=\"row\">" + label + "</th><td>" + value + "</td></tr>";
}

// Fees and taxes are held as positive amounts and shown as deductions: 30,000 gets a minus sign,
// while 0 is printed without one.
std::string minusWon(std::int64_t krw) { return krw > 0 ? std::string(kMinusSign) + wonText(krw) : wonText(krw); }

// Pairs keep their order, and an empty value still gets its entry, so a missing phone number shows
// as a label with nothing beside it.
std::string facts(const std::vector<std::pair<std::string, std::string>>& pairs) {
  std::string out = "<dl class=\"doc-facts\">";
  for (const auto& [label, value] : pairs) out += "<div><dt>" + label + "</dt><dd>" + value + "</dd></div>";
  return out + "</dl>";
}

}  // namespace

// An account that parses is rewritten in one uniform form; anything else is kept as typed, so
// nothing entered is lost. The result is plain text and still needs escaping.
std::string slipAccountText(std::string_view typed) {
  std::string text = trimmed(typed);
  ParsedAccount parsed = parseAccount(text);
  return parsed.ok ? formatAccount(parsed.bank, parsed.number, parsed.holder) : text;
}

std::string buildSlipDocument(const SlipDocument& slip) {
  const SlipFigures& f = slip.figures;
  std::string name = trimmed(slip.payeeName);
  std::string start = trimmed(slip.start), end = trimmed(slip.end);
  // Both dates give "start ~ end", and a single date stands alone without the tilde.
  std::string period = !start.empty() && !end.empty() ? printedDate(start) + " ~ " + printedDate(end)
                       : !start.empty()               ? printedDate(start)
                                                      : printedDate(end);
  std::string html = "<article class=\"office-doc\" aria-label=\"지급 명세서\">";
  html += "<header class=\"doc-head\"><h2 class=\"doc-title\">지급 명세서</h2><p class=\"doc-meta\"><span>문서번호 " +
          escapeHtml(trimmed(slip.number)) + "</span><span>지급일 " + printedDate(slip.payDate) + "</span></p></header>";
  html += "<div class=\"doc-parties\"><section class=\"doc-party\"><h3>받는 분</h3><p class=\"doc-addressee\">" +
          (name.empty() ? std::string(kFullWidthSpace) : escapeHtml(name)) + " 님</p>" +
          facts({{"계좌", escapeHtml(slipAccountText(slip.account))}, {"기간", period}}) + "</section>";
  html += "<section class=\"doc-party\"><h3>지급자</h3>" +
          facts({{"상호", escapeHtml(trimmed(slip.payerName))},
                 {"대표", escapeHtml(trimmed(slip.payerCeo))},
                 {"연락처", escapeHtml(trimmed(slip.payerTel))}}) +
          "</section></div>";
  // The second argument is the wording for an amount too large to be written in Korean words.
  html += "<p class=\"doc-sum\"><span>실지급액</span><strong>" + escapeHtml(payWordsLine(f.payKrw, "한글로 적기엔 너무 커요")) + "</strong></p>";
  html += "<table class=\"doc-table doc-ledger\"><tbody>";
  // The rows follow the calculation from total donations down to the amount paid, each taken from
  // the figures as it is.
  html += row("총 후원액", wonText(f.totalKrw));
  html += row("플랫폼 수수료 " + percentText(f.feePct), minusWon(f.feeKrw));
  html += row("기준 금액", wonText(f.baseKrw));
  html += row("세전 지급 (지급률 " + percentText(f.ratePct) + ")", wonText(f.preTaxKrw));
  // This only decides whether the tax rows are shown; payKrw must already reflect the same choice.
  // The percentages in the labels are fixed text and do not follow the figures.
  if (slip.withholding) {
    html += row("소득세 3%", minusWon(f.incomeTaxKrw), "doc-sub");
    html += row("지방소득세 0.3%", minusWon(f.localTaxKrw), "doc-sub");
  }
  // Adjustments can go either way, so they carry their own sign instead of going through minusWon.
  for (const SlipAdjustment& a : f.adjustments) html += row(escapeHtml(a.label), signedWonText(a.signedKrw));
  html += row("실지급액", wonText(f.payKrw), "doc-total");
  html += "</tbody></table>";
  if (!f.adjustments.empty()) html += "<p class=\"doc-note\">조정 금액은 3.3%를 뗀 뒤에 더하고 뺐어요 (세금 계산에 넣지 않았어요).</p>";
  html += "<footer class=\"doc-closing\"><p>위 금액을 지급합니다.</p><p>" + printedDate(slip.payDate) + "</p><p class=\"doc-sign\"><span>지급자 " +
          escapeHtml(trimmed(slip.payerName)) + "</span>";
  if (!trimmed(slip.payerCeo).empty()) html += "<span>대표 " + escapeHtml(trimmed(slip.payerCeo)) + "</span>";
  html += "<span class=\"doc-seal\">(인)</span></p></footer>";
  // The test uses the trimmed memo, so one holding only spaces or line breaks does not leave an
  // empty section.
  if (!trimmed(slip.memo).empty()) html += "<section class=\"doc-memo\"><h3>메모</h3><p>" + multiline(slip.memo) + "</p></section>";
  return html + "</article>";
}

// Works on the text itself, so decimals stay exactly as entered: "12345.50" becomes "12,345.50".
// It expects an unsigned number, because a minus would be counted as a digit when the commas are
// placed.
std::string groupedQuantity(std::string_view quantity) {
  std::size_t point = quantity.find('.');
  std::string_view whole = quantity.substr(0, point);
  std::string out;
  for (std::size_t i = 0; i < whole.size(); ++i) {
    // A comma goes in where the digits left are a multiple of three: in "12345" that is before the
    // 3, with three left.
    if (i > 0 && (whole.size() - i) % 3 == 0) out += ',';
    out += whole[i];
  }
  // A quantity such as ".5" is shown as "0.5", while empty text stays empty.
  if (out.empty() && point != std::string_view::npos) out = "0";
  if (point != std::string_view::npos) out += std::string(quantity.substr(point));
  return out;
}

std::string buildQuoteDocument(const QuoteDocument& q) {
  const char* title = q.kind == QuoteKind::quote ? "견적서" : "거래명세서";
  std::string client = trimmed(q.clientName);
  std::string html = std::string("<article class=\"office-doc\" aria-label=\"") + title + "\">";
  html += std::string("<header class=\"doc-head\"><h2 class=\"doc-title\">") + title + "</h2><p class=\"doc-meta\"><span>문서번호 " +
          escapeHtml(trimmed(q.number)) + "</span><span>" + printedDate(q.date) + "</span></p></header>";
  html += "<div class=\"doc-parties\"><section class=\"doc-party\"><h3>받는 분</h3><p class=\"doc-addressee\">" +
          (client.empty() ? std::string(kFullWidthSpace) : escapeHtml(client)) + " 귀하</p>";
  if (!trimmed(q.clientPerson).empty()) html += "<p>담당 " + escapeHtml(trimmed(q.clientPerson)) + "</p>";
  html += std::string("<p>아래와 같이 ") + (q.kind == QuoteKind::quote ? "견적합니다" : "거래 내역을 알려 드립니다") + ".</p></section>";
  BusinessNumberCheck bizno = checkBusinessNumber(q.supplierBizno);
  // Ten digits are printed in the standard grouping; any other entry appears as typed, trimmed.
  std::string registration = bizno.digits.size() == 10 ? bizno.formatted : trimmed(q.supplierBizno);
  html += "<section class=\"doc-party\"><h3>공급자</h3>" +
          facts({{"상호", escapeHtml(trimmed(q.supplierName))},
                 {"대표자", escapeHtml(trimmed(q.supplierCeo))},
                 {"등록번호", escapeHtml(registration)},
                 {"주소", escapeHtml(trimmed(q.supplierAddr))},
                 {"연락처", escapeHtml(trimmed(q.supplierTel))}}) +
          "</section></div>";
  // Only totals above zero are worded from their amount; the rest use the wording for zero. The
  // dereference relies on koreanContractText having a value for 0.
  std::string words = q.totals.totalKrw > 0 ? payWordsLine(q.totals.totalKrw, "한글로 적기엔 너무 커요 (9,999조까지)") : *koreanContractText(0);
  html += "<p class=\"doc-sum\"><span>합계 금액</span><strong>" + escapeHtml(words) + "</strong></p>";
  html +=
      "<table class=\"doc-table doc-items\"><thead><tr><th scope=\"col\">번호</th><th scope=\"col\">품명</th><th scope=\"col\">규격</th>"
      "<th scope=\"col\">수량</th><th scope=\"col\">단가</th><th scope=\"col\">금액</th></tr></thead><tbody>";
  int number = 0;
  for (const QuoteItemLine& item : q.items) {
    // A line with no name, standard or price is left out, even if it has a quantity. The number
    // rises only after this test, so a blank line between two items leaves them numbered 1 and 2.
    if (trimmed(item.name).empty() && trimmed(item.standard).empty() && item.price.empty()) continue;
    ++number;
    // stoll throws on text that does not start with a number or does not fit, so a non-empty price
    // must already be numeric. The price is only displayed; the line's amount comes from
    // amountKrw.
    std::int64_t price = item.price.empty() ? 0 : std::stoll(item.price);
    html += "<tr><td>" + std::to_string(number) + "</td><td>" + escapeHtml(trimmed(item.name)) + "</td><td>" + escapeHtml(trimmed(item.standard)) +
            "</td><td>" + escapeHtml(groupedQuantity(item.quantity)) + "</td><td>" + groupedDigits(price) + "</td><td>" +
            groupedDigits(item.amountKrw) + "</td></tr>";
  }
  html += "</tbody></table><table class=\"doc-table doc-ledger\"><tbody>";
  html += row("공급가액", wonText(q.totals.supplyKrw));
  // The tax row is printed in each VAT mode, and an exempt document only gains the "(면세)" mark.
  html += row(std::string("세액") + (q.vat == QuoteVatMode::exempt ? " (면세)" : ""), wonText(q.totals.vatKrw));
  html += row("합계", wonText(q.totals.totalKrw), "doc-total");
  html += "</tbody></table>";
  // Without this note, a reader comparing unit prices with the supply value could not tell that
  // tax is already inside them.
  if (q.vat == QuoteVatMode::included) html += "<p class=\"doc-note\">단가는 부가세 포함 금액이에요.</p>";
  if (!trimmed(q.note).empty()) html += "<section class=\"doc-memo\"><h3>비고</h3><p>" + multiline(q.note) + "</p></section>";
  return html + "</article>";
}

}  // namespace moasem
