/*
 * Chooses the rule sentences that apply to a group of settlement rows and renders them as a list
 * card. explanationLines first collects flags over the rows and the recipient, then writes the
 * lines in a fixed order, so a rule shared by several rows appears once. The lines stay plain text
 * until renderExplanationCard escapes them.
 */
#include "outputs/pages/explanation_card.h"

#include <set>

#include "outputs/pages/html_text.h"
#include "outputs/pages/page_lines.h"
#include "outputs/pages/row_texts.h"

namespace moasem {
namespace {

std::string sourceList(const std::vector<const SettlementRow*>& members) {
  std::set<std::string> seen;
  std::string out;
  for (const auto* row : members) {
    // Source fees matter only to shares taken from the net amount, so rows paid on gross or with
    // no pay basis add nothing to the list.
    if (row->basis == PayBasis::none || row->shareBasis != ShareBasis::net) continue;
    for (const auto& line : row->sourceLines) {
      // Each label is listed once, with the rate of the first row that has it.
      if (!seen.insert(line.label).second) continue;
      if (!out.empty()) out += ", ";
      out += line.label + " " + pagePercent(line.deductPct);
      if (line.perCountKrw > 0) out += " · 건당 " + pageAmount(line.perCountKrw) + "원";
    }
  }
  return out;
}

}  // namespace

std::vector<std::string> explanationLines(const Recipient* recipient, const std::vector<const SettlementRow*>& members, const PageContext& context) {
  bool net = false, gross = false, rounds = false, vat = false, withholding = false;
  for (const auto* row : members) {
    // The conditional yields the flag variable itself, which is then set. Rows with no pay basis
    // set neither flag; a mixed group sets both and gets both rules.
    if (row->basis != PayBasis::none) (row->shareBasis == ShareBasis::net ? net : gross) = true;
    if (const auto* b = breakdownOf(context, row->name); b && !b->rounds.empty()) rounds = true;
    vat = vat || row->taxMode == TaxMode::vat10;
    withholding = withholding || row->taxMode == TaxMode::withholding33;
  }
  // The recipient's own tax mode counts as well, even when no member row has it.
  if (recipient) {
    vat = vat || recipient->taxMode == TaxMode::vat10;
    withholding = withholding || recipient->taxMode == TaxMode::withholding33;
  }

  std::vector<std::string> lines;
  if (net) {
    std::string list = sourceList(members);
    lines.push_back("지급 기준 = 후원 출처마다 수수료를 뺀 금액의 합이에요" + (list.empty() ? "" : " (" + list + ")") + ".");
    lines.push_back("정산분 = 지급 기준 × 지급률. 소수점까지 계산하고 마지막에 한 번만 반올림해요.");
  }
  if (gross) lines.push_back("정산분 = 총 후원액 × 지급률. 원 미만은 올려요.");
  if (rounds) lines.push_back("회차별 정산분은 회차마다 반올림해 보여 드려요. 실제 지급은 시즌 전체를 한 번에 계산한 값이에요.");
  if (vat) lines.push_back("부가세는 (정산분 + MC비)의 10%예요. 지원금 · 상금 · 공제에는 붙지 않아요.");
  if (withholding) lines.push_back("원천징수 3.3% = 소득세 3% + 지방소득세 0.3%. (정산분 + MC비 + 지원금) 기준이고 각각 10원 미만은 버려요.");
  if (recipient && recipient->kind == "agency" && recipient->agencyFeeKrw != 0) {
    // A single fee part gives its own rate, and no parts means the recipient's overall rate. With
    // several parts no one percentage covers them all, so words take its place.
    std::string pct = recipient->agencyFeeParts.size() > 1
                          ? std::string("BJ마다 정한 엔터피 %")
                          : pagePercent(recipient->agencyFeeParts.empty() ? recipient->agencyFeePct : recipient->agencyFeeParts[0].pct);
    std::string line = "엔터피 = 소속 BJ 지급 기준 합계 × " + pct + ". 회사가 따로 드려요.";
    if (recipient->agencyFeeP2pKrw > 0) line += " P2P 사이트 아이디(@사이트)로 받은 후원은 엔터피에서 빠져요.";
    lines.push_back(std::move(line));
  }
  return lines;
}

std::string renderExplanationCard(const std::vector<std::string>& lines) {
  // The empty string lets callers append the result without a check of their own.
  if (lines.empty()) return {};
  std::string out = "<section class=\"card how\" aria-labelledby=\"how\"><h2 id=\"how\">이렇게 계산했어요</h2><ul>";
  for (const auto& line : lines) out += "<li>" + escapeHtml(line) + "</li>";
  out += "</ul></section>";
  return out;
}

}  // namespace moasem
