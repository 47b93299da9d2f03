/*
 * Builds the HTML confirmation page of one recipient from a settlement result. The overload taking
 * a key or name finds the recipient and hands over to the main one, which picks the recipient's
 * rows, writes the total card, then a card per row and the explanation card, and wraps the blocks
 * in the page shell. An agency gets its bill in the total card and foldable member cards; another
 * recipient gets calculation cards. Payable amounts are read from the result; the sums made here
 * serve the agency's tax notes.
 */
#include <algorithm>

#include "base/user_error.h"
#include "engine/season/paid_marks_key.h"
#include "outputs/common/agency_fee_texts.h"
#include "outputs/pages/explanation_card.h"
#include "outputs/pages/html_text.h"
#include "outputs/pages/page_hashes.h"
#include "outputs/pages/page_lines.h"
#include "outputs/pages/page_shell.h"
#include "outputs/pages/row_calculation.h"
#include "outputs/pages/row_texts.h"
#include "outputs/pages/statement_pages.h"

namespace moasem {
namespace {

std::int64_t absolute(std::int64_t v) { return v < 0 ? -v : v; }

// The recipient's tax totals cover members and fee together, so the fee's part is found by
// subtracting the members' sum. With a VAT total of 110000 and member VAT of 100000, the note
// splits it into 100000 and 10000. Without a fee there is nothing to split and the tax notes stay
// empty.
std::vector<PageLine> agencyLines(const Recipient& recipient, const std::vector<const SettlementRow*>& members) {
  std::int64_t memberVat = 0, memberTax = 0;
  for (const auto* row : members) {
    memberVat += row->vatKrw;
    memberTax += row->incomeTax + row->localTax;
  }
  bool fee = recipient.agencyFeeKrw != 0;
  std::vector<PageLine> lines;
  lines.push_back({"소속 BJ " + std::to_string(members.size()) + "명 세전 합계", pageAmount(recipient.preTaxKrw), {}});
  if (fee) {
    std::string note = "소속 BJ 지급 기준 " + agencyFeeFormulaText(recipient);
    if (recipient.agencyFeeP2pKrw > 0) note += " (P2P 사이트 후원 " + pageAmount(recipient.agencyFeeP2pKrw) + "원 뺌)";
    lines.push_back({"+ 엔터피 " + agencyFeeRateText(recipient), pageAmount(recipient.agencyFeeKrw), note});
  }
  // Either the tax mode or the amount brings the line in: a vat10 recipient sees it even at zero,
  // and a nonzero VAT shows under another mode too.
  if (recipient.taxMode == TaxMode::vat10 || recipient.vatKrw != 0) {
    std::string note =
        fee ? "소속 BJ 정산분 부가세 " + pageAmount(memberVat) + " + 엔터피 부가세 " + pageAmount(recipient.vatKrw - memberVat) : std::string();
    lines.push_back({"+ 부가세 10%", pageAmount(recipient.vatKrw), note});
  }
  if (recipient.taxMode == TaxMode::withholding33 || recipient.withholdingKrw != 0) {
    std::string note = fee ? "소속 BJ " + pageAmount(memberTax) + " + 엔터피 " + pageAmount(recipient.withholdingKrw - memberTax) : std::string();
    lines.push_back({"− 원천징수 3.3%", pageAmount(recipient.withholdingKrw), note});
  }
  lines.push_back({recipient.transferKrw < 0 ? "돌려받을 금액" : "이체 받을 금액", pageAmount(absolute(recipient.transferKrw)), {}, LineTone::total});
  return lines;
}

// A negative transfer is money owed back: the heading and the warn class say so, and the figure is
// printed without its sign. Only an agency gets lines and a memo here; for others buildSharePage
// asks renderCalcCard for the memo.
std::string totalCard(const Recipient& recipient, const std::vector<const SettlementRow*>& members) {
  bool back = recipient.transferKrw < 0;
  std::string out = "<section class=\"card total-card\" aria-labelledby=\"total\"><div class=\"stack\">";
  out += std::string("<h2 id=\"total\">") + (back ? "돌려받을 금액" : "이체 받을 금액") + "</h2>";
  out += std::string("<p class=\"num big") + (back ? " warn" : "") + "\">" + pageAmount(absolute(recipient.transferKrw)) + "원</p>";
  out += "<p class=\"note\">" + (recipient.account.empty() ? std::string("계좌 미입력") : escapeHtml(recipient.account)) + "</p>";
  if (!recipient.bizNo.empty()) out += "<p class=\"note\">사업자번호 " + escapeHtml(recipient.bizNo) + "</p>";
  out += "</div>";
  if (recipient.kind == "agency") {
    out += renderLineList(agencyLines(recipient, members));
    out += renderMemo(recipient.note);
  }
  out += "</section>\n";
  return out;
}

std::string memberCard(const SettlementRow& row, const PageContext& context, bool open) {
  std::string id = "m-" + std::to_string(memberNameHash(row.name));
  std::string out = "<article class=\"card member\" id=\"" + id + "\" aria-labelledby=\"" + id + "-name\">";
  out += "<div class=\"member-head\"><div><h3 id=\"" + id + "-name\">" + escapeHtml(row.name) + "</h3><p class=\"note\">" +
         escapeHtml(rowRateText(row)) + "</p></div><span class=\"num amount\">" + pageAmount(row.netPay) + "</span></div>";
  out += "<p class=\"note\">" + escapeHtml(rowTaxText(row)) + "</p>";
  if (std::string donation = rowDonationText(row); !donation.empty()) out += "<p class=\"note\">" + escapeHtml(donation) + "</p>";
  out += open ? "<details open>" : "<details>";
  out += "<summary><span class=\"when-closed\">계산 보기</span><span class=\"when-open\">계산 접기</span></summary>";
  out += renderCalculation(row, context, {{row.name + " 몫", pageAmount(row.netPay), {}}, true});
  out += "</details></article>\n";
  return out;
}

}  // namespace

// The list keeps the order of result.rows and holds pointers into it, so the result must outlive
// the list and its rows must stay in place.
std::vector<const SettlementRow*> recipientMembers(const SettlementResult& result, const Recipient& recipient) {
  std::vector<const SettlementRow*> members;
  for (const auto& row : result.rows)
    if (row.payee == recipient.name && std::find(recipient.members.begin(), recipient.members.end(), row.name) != recipient.members.end())
      members.push_back(&row);
  return members;
}

std::string buildSharePage(const SettlementResult& result, const Recipient& recipient, const PageContext& context) {
  auto members = recipientMembers(result, recipient);
  std::string blocks = totalCard(recipient, members);
  if (recipient.kind == "agency") {
    blocks += "<section class=\"stack\" aria-labelledby=\"members\"><h2 id=\"members\">소속 BJ<span class=\"small\">" +
              std::to_string(members.size()) + "명</span></h2></section>\n";
    for (std::size_t i = 0; i < members.size(); ++i) blocks += memberCard(*members[i], context, i == 0);
  } else {
    for (std::size_t i = 0; i < members.size(); ++i) {
      const auto& row = *members[i];
      PageLine closing =
          row.netPay < 0 ? PageLine{"돌려받을 금액", pageAmount(-row.netPay), {}} : PageLine{"이체 받을 금액", pageAmount(row.netPay), {}};
      // The section id has to be unique within the page: the first card is calc, the second
      // calc-2, the third calc-3.
      blocks += renderCalcCard(row, context, closing, true, i == 0 ? "calc" : "calc-" + std::to_string(i + 1));
    }
  }
  blocks += renderExplanationCard(explanationLines(&recipient, members, context));
  return renderPageDocument(recipient.name, context, pageSubTitle(context, members), blocks);
}

// The key is tried before the bare name, so when two recipients share a name the one whose key was
// given is found. The pointer leads into result.recipients.
const Recipient* statementRecipient(const SettlementResult& result, std::string_view keyOrName) {
  if (const Recipient* byKey = findRecipientByKey(result.recipients, keyOrName)) return byKey;
  for (const auto& recipient : result.recipients)
    if (recipient.name == keyOrName) return &recipient;
  return nullptr;
}

std::string buildSharePage(const SettlementResult& result, std::string_view keyOrName, const PageContext& context) {
  if (const Recipient* recipient = statementRecipient(result, keyOrName)) return buildSharePage(result, *recipient, context);
  // Reached only when the lookup has failed. The key prefix is cut just for the message, so that
  // it shows the bare agency name.
  std::string_view name = keyOrName;
  if (name.starts_with(kAgencyKeyPrefix)) name.remove_prefix(kAgencyKeyPrefix.size());
  throw UserError("「" + std::string(name) + "」은(는) 이체 목록에 없어요. 이체할 돈이 있는 곳만 확인용 페이지를 만들 수 있어요.");
}

}  // namespace moasem
