/*
 * Picks the broadcasters who get a page and builds one broadcaster's page as HTML. buildBjPage
 * finds the row, shows its net pay as a card, adds the calculation and explanation cards, and
 * wraps them in the shared document frame. The frame takes the blocks unescaped, so text from data
 * is escaped before it joins them.
 */
#include <algorithm>

#include "base/user_error.h"
#include "outputs/pages/explanation_card.h"
#include "outputs/pages/html_text.h"
#include "outputs/pages/page_lines.h"
#include "outputs/pages/page_shell.h"
#include "outputs/pages/row_calculation.h"
#include "outputs/pages/statement_pages.h"

namespace moasem {
namespace {

bool paysBroadcasterPage(const SettlementRow& row) { return !row.isUnassigned && !row.isRepresentative; }

// Both sides must agree: the row's payee names the recipient, and that recipient's members list
// the row. On null the page shows the row's own account instead of an agency.
const Recipient* recipientOf(const SettlementResult& result, const SettlementRow& row) {
  for (const auto& recipient : result.recipients)
    if (recipient.name == row.payee && std::find(recipient.members.begin(), recipient.members.end(), row.name) != recipient.members.end())
      return &recipient;
  return nullptr;
}

}  // namespace

// The pointers refer into result.rows, so the result must outlive them and its rows must not be
// moved. A broadcaster whose pay nets to zero still gets a page when donations came in.
std::vector<const SettlementRow*> bjPageRows(const SettlementResult& result) {
  std::vector<const SettlementRow*> rows;
  for (const auto& row : result.rows)
    if (paysBroadcasterPage(row) && (row.netPay != 0 || row.grossKrw > 0)) rows.push_back(&row);
  return rows;
}

std::string buildBjPage(const SettlementResult& result, std::string_view name, const PageContext& context) {
  const SettlementRow* found = nullptr;
  for (const auto& row : result.rows)
    if (row.name == name && paysBroadcasterPage(row)) {
      found = &row;
      break;
    }
  if (!found) throw UserError("「" + std::string(name) + "」은(는) BJ 지급 목록에 없어요.");
  const SettlementRow& row = *found;
  const Recipient* recipient = recipientOf(result, row);

  // A negative net pay is money owed back, shown as a positive amount under the other heading:
  // -50000 reads "돌려받을 금액" with 50,000원.
  bool back = row.netPay < 0;
  std::int64_t amount = back ? -row.netPay : row.netPay;
  std::string heading = back ? "돌려받을 금액" : "받을 금액";
  std::string note;
  if (recipient && recipient->kind == "agency") note = "소속 엔터 「" + escapeHtml(recipient->name) + "」로 함께 보내요";
  else note = row.account.empty() ? std::string("받을 계좌를 정산 담당자에게 알려 주세요") : escapeHtml(row.account);

  std::string blocks = "<section class=\"card total-card\" aria-labelledby=\"total\"><div class=\"stack\">";
  blocks += "<h2 id=\"total\">" + heading + "</h2>";
  blocks += std::string("<p class=\"num big") + (back ? " warn" : "") + "\">" + pageAmount(amount) + "원</p>";
  blocks += "<p class=\"note\">" + note + "</p></div></section>\n";
  blocks += renderCalcCard(row, context, {heading, pageAmount(amount), {}}, false, "calc");
  std::vector<const SettlementRow*> alone{&row};
  // Without a recipient the agency fee line can't appear, and the tax rules follow this row's tax
  // mode alone.
  blocks += renderExplanationCard(explanationLines(nullptr, alone, context));
  return renderPageDocument(row.name, context, pageSubTitle(context, alone), blocks);
}

}  // namespace moasem
