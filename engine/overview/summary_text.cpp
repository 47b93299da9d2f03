/*
 * Writes a computed settlement as plain text: a title, the money totals, a line per paid row, a
 * line per recipient, and the open checks. overviewSummaryText gathers the lines in that order in
 * one flat list and joins them with newlines at the end; an empty string in the list becomes the
 * blank line between two sections. Amounts are read from the result as they stand, apart from the
 * transfer total, which is summed here.
 */
#include "engine/overview/summary_text.h"

#include <cmath>

#include "engine/common/percent_text.h"
#include "engine/common/won_text.h"

namespace moasem {
namespace {

std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i) out += separator;
    out += parts[i];
  }
  return out;
}

// MC-only is tested before the basis because computeBjRow gives such rows PayBasis::none too; the
// other way round they would read "고정".
std::string rowParts(const SettlementRow& row) {
  std::vector<std::string> parts;
  if (row.isMcOnly) parts.push_back("MC비");
  else if (row.basis == PayBasis::none) parts.push_back("고정");
  else parts.push_back("지급률 " + percentText(row.ratePct));
  parts.push_back(row.taxModeLabel);
  if (row.payee != row.name) parts.push_back(row.payee + " 통해 지급");
  if (!row.note.empty()) parts.push_back("비고: " + row.note);
  return joined(parts, " · ");
}

std::string recipientParts(const Recipient& recipient) {
  std::vector<std::string> parts;
  parts.push_back(recipient.kind == "agency" ? "엔터 · " + joined(recipient.members, ", ") : std::string("개인"));
  for (const auto& note : recipient.autoNotes)
    if (!std::string_view(note).starts_with("소속 ")) parts.push_back(note);
  return joined(parts, " · ");
}

}  // namespace

// Rounds to tenths before formatting: 12.34 becomes 123.4, then 123, then 12.3.
std::string marginText(double marginPct) { return percentText(std::round(marginPct * 10) / 10); }

std::string overviewSummaryText(const SettlementResult& result, const SummaryTextInputs& inputs) {
  const SettlementSummary& s = result.summary;
  std::vector<std::string> lines;
  lines.push_back(inputs.seasonLabel + (inputs.rounds.empty() ? std::string() : " (" + joined(inputs.rounds, " · ") + ")") + " 정산 요약");
  if (!inputs.excluded.empty()) lines.push_back("뺀 출연자: " + joined(inputs.excluded, " · ") + " (후원 · 지급 모두 계산에 넣지 않음)");
  std::string money =
      "매출 " + wonText(s.revenueGrossKrw) + " · 회사 수령 " + wonText(s.companyReceiptKrw) + " · BJ 지급(세전) " + wonText(s.payoutPreTaxTotal);
  if (s.agencyFeeTotal != 0) money += " · 엔터피 " + wonText(s.agencyFeeTotal);
  // Expenses sit behind the same switch as profit and margin, so a viewer without it sees none of
  // the three.
  if (inputs.canSeeProfit) {
    if (s.expenseTotal != 0) money += " · 운영 지출 " + wonText(s.expenseTotal);
    money += " · 회사 이익 " + wonText(s.profitKrw);
    if (s.marginPct) money += " (" + marginText(*s.marginPct) + ")";
  }
  lines.push_back(money);

  // Collected before the heading is written, because the heading counts the lines that pass the
  // filter. A row with net pay 0 but pre-tax pay other than 0 stays in.
  std::vector<std::string> rowLines;
  for (const auto& row : result.rows) {
    if (row.isUnassigned || (row.netPay == 0 && row.preTaxKrw == 0)) continue;
    rowLines.push_back("- " + row.name + " " + wonText(row.netPay) + " (" + rowParts(row) + ")");
  }
  lines.push_back("");
  lines.push_back("[BJ별 실이체액 · " + std::to_string(rowLines.size()) + "명]");
  lines.insert(lines.end(), rowLines.begin(), rowLines.end());

  std::int64_t total = 0;
  for (const auto& r : result.recipients) total += r.transferKrw;
  lines.push_back("");
  lines.push_back("[이체 " + std::to_string(result.recipients.size()) + "곳 · " + wonText(total) + "]");
  for (const auto& r : result.recipients) lines.push_back("- " + r.name + " " + wonText(r.transferKrw) + " (" + recipientParts(r) + ")");

  if (!inputs.checks.empty()) {
    std::vector<std::string> shown;
    // Five checks at most are spelled out while the count covers them all: seven checks give "7건",
    // five texts and " …".
    for (std::size_t i = 0; i < inputs.checks.size() && i < 5; ++i) {
      const auto& c = inputs.checks[i];
      shown.push_back(c.label + " · " + (c.name.empty() ? std::string() : c.name + " ") + c.text);
    }
    lines.push_back("");
    lines.push_back("확인 필요 " + std::to_string(inputs.checks.size()) + "건: " + joined(shown, " / ") + (inputs.checks.size() > 5 ? " …" : ""));
  }
  return joined(lines, "\n");
}

}  // namespace moasem
