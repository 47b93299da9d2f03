/*
 * Turns settlement rows into display text, one line per row in the order of the result, and adds
 * rows up for the totals. Rows and totals share the helpers for gross, extras and amounts, so both
 * follow the same rules. The chosen view decides whether amounts read as won, units or
 * percentages; ranks, merged names and the baseline are optional pointers, and a null one leaves
 * its texts out.
 */
#include "engine/overview/broadcaster_lines.h"

#include <algorithm>

#include "engine/common/korean_particle.h"
#include "engine/common/percent_text.h"
#include "engine/common/won_text.h"
#include "engine/payout/payout_rounding.h"

namespace moasem {
namespace {

std::int64_t extrasOf(const SettlementRow& r) { return r.supportTotal - r.deductionTotal + r.mcFeeKrw; }

// A row with basis none has its gross derived from quantity and unit price; other rows use the
// settled gross.
std::int64_t shownGross(const SettlementRow& r, double unitKrw) { return r.basis == PayBasis::none ? wonOfUnits(r.quantity, unitKrw) : r.grossKrw; }

std::string extrasText(std::int64_t extras) {
  if (extras == 0) return "없음";
  return extras > 0 ? "+" + wonText(extras) : wonText(extras);
}

// Each view reads its own figure: units only matter in the unit view, revenue only in the
// percentage view.
std::string amountIn(MoneyView view, std::int64_t won, std::int64_t units, std::int64_t revenue) {
  if (view == MoneyView::unit) return unitsText(units);
  if (view == MoneyView::pct) return ratioText(won, revenue);
  return wonText(won);
}

}  // namespace

std::string amountHeader(MoneyView view, PlatformId platform) {
  if (view == MoneyView::unit) return platform == PlatformId::soop ? "별풍선 개수" : "하트 개수";
  if (view == MoneyView::pct) return "후원 비중";
  return "후원 금액";
}

std::string netHeader(MoneyView view) { return view == MoneyView::pct ? "실이체 비율" : "실이체액"; }
std::string companyHeader(MoneyView view) { return view == MoneyView::pct ? "회사 몫 비율 · 후원 대비" : "회사 몫"; }

std::vector<BroadcasterLine> broadcasterLines(const SettlementResult& result, const BroadcasterLinesInputs& in) {
  const std::int64_t revenue = result.summary.revenueGrossKrw;
  const bool unitsShown = in.unitKrw > 1;
  std::vector<BroadcasterLine> out;
  for (const auto& r : result.rows) {
    BroadcasterLine line;
    line.name = r.name;
    // The same condition as someRateUnset in the money card, so a row marked here also switches
    // that card to its rates form.
    const bool rateUnset = r.basis == PayBasis::amount && r.rateFrom == RateFrom::unset && !r.isMcOnly;
    if (in.ranks)
      if (const std::string* rank = in.ranks->find(r.name)) line.badges.push_back(*rank);
    // Badges shared by table and list. The table puts the rank before them and the unset rate and
    // note after; the list adds the agency and its own markers.
    std::vector<std::string> common;
    if (r.isRepresentative) common.push_back("대표");
    if (r.isUnassigned) common.push_back("주인 없음");
    if (r.isMcOnly) common.push_back("MC");
    if (in.merged)
      if (const MergedAlias* alias = in.merged->find(r.name); alias && !alias->names.empty()) {
        common.push_back("합침");
        std::string names;
        for (const auto& n : alias->names) names += (names.empty() ? "" : ", ") + n;
        line.mergedWith = "같은 사람: " + names;
      }
    line.badges.insert(line.badges.end(), common.begin(), common.end());
    if (rateUnset) line.badges.push_back("지급률 미정");
    if (!r.note.empty()) line.badges.push_back("비고");

    line.listBadges = common;
    // A payee other than the row's own name means the money goes through someone else. An agency
    // can be named without that, and then listAgencyVia stays false.
    const bool throughAgency = r.payee != r.name;
    if (!r.agency.empty()) {
      // The index is taken before the push, so it points at the agency itself: after two common
      // badges it is 2. Later badges are appended behind it; inserting one in front would break
      // the index.
      line.listAgencyAt = static_cast<int>(line.listBadges.size());
      line.listBadges.push_back(r.agency);
      line.listAgencyVia = throughAgency;
    }
    if (!r.note.empty()) line.listRemark = "비고 · " + r.note;
    if (rateUnset) line.listBadges.push_back("지급률 미정");
    if (r.rateFrom == RateFrom::season && r.basis == PayBasis::amount) line.listBadges.push_back("기본");
    if (r.netPay < 0) line.listBadges.push_back("회수 필요");

    // This gross is the base of the row's net and company percentages, while the donation column
    // is measured against the whole revenue.
    const std::int64_t gross = shownGross(r, in.unitKrw);
    // MC-only rows leave both donation texts empty.
    if (!r.isMcOnly) {
      line.amount = amountIn(in.view, gross, r.quantity, revenue);
      if (in.view == MoneyView::won && unitsShown) line.amountSub = unitsText(r.quantity);
      if (in.view == MoneyView::pct) line.amountSub = wonText(gross);
    }
    if (r.basis != PayBasis::none) line.base = wonText(r.baseKrw);
    line.extras = extrasText(extrasOf(r));
    line.net = viewAmountText(r.netPay, in.view, in.unitKrw, gross);
    if (in.view != MoneyView::won) line.netSub = wonText(r.netPay);
    line.company =
        "회사 " + (in.view == MoneyView::pct ? ratioText(r.companyShareKrw, gross) : viewAmountText(r.companyShareKrw, in.view, in.unitKrw, gross));
    if (in.delta) {
      // Stays 0 for a name the baseline does not list, which then reads as no change.
      std::int64_t diff = 0;
      for (const auto& b : in.delta->bjs)
        if (b.name == r.name) diff = b.diffKrw;
      line.delta = baselineDeltaText(diff, "기준 ");
    }
    line.negative = r.netPay < 0;

    if (r.isMcOnly) line.listLine = "MC비만 받아요 · 후원 표에는 없는 사람";
    else if (r.basis == PayBasis::none) line.listLine = "고정 지급 · 후원과 연동하지 않아요";
    else line.listLine = r.basisLabel + " " + groupedDigits(r.quantity) + (in.unitKrw == 1 ? "원" : "개") + " · 지급률 " + percentText(r.ratePct);
    // The won view already shows the net pay in won, so only the other views repeat it in the
    // note.
    const std::string prefix = in.view == MoneyView::won ? std::string() : wonText(r.netPay) + " · ";
    // The first match wins, so the order sets priority: money to recover comes before everything,
    // and payment through an agency hides the tax notes. A row counts as unpaid only when both
    // pre-tax and net pay are 0.
    if (r.netPay < 0) line.listNote = "돌려받을 금액";
    else if (r.preTaxKrw == 0 && r.netPay == 0) line.listNote = "지급 없음";
    else if (throughAgency) line.listNote = withParticle(r.payee, Particle::EuroRo) + " 모아 보냄";
    else if (r.vatKrw > 0) line.listNote = prefix + "부가세 " + wonText(r.vatKrw) + " 포함";
    else if (r.incomeTax + r.localTax > 0) line.listNote = prefix + "원천징수 " + wonText(r.incomeTax + r.localTax) + " 뺌";
    else line.listNote = prefix + "세금 없음";
    out.push_back(std::move(line));
  }
  return out;
}

BroadcasterTotals broadcasterTotals(const SettlementResult& result, const BroadcasterLinesInputs& in, const std::vector<std::string>& names) {
  std::int64_t gross = 0, units = 0, base = 0, extras = 0, net = 0, company = 0;
  for (const auto& r : result.rows) {
    if (!names.empty() && std::find(names.begin(), names.end(), r.name) == names.end()) continue;
    // MC-only rows add nothing to donations or units, but their extras, net pay and company share
    // still count.
    if (!r.isMcOnly) {
      gross += shownGross(r, in.unitKrw);
      units += r.quantity;
    }
    if (r.basis != PayBasis::none) base += r.baseKrw;
    extras += extrasOf(r);
    net += r.netPay;
    company += r.companyShareKrw;
  }
  const std::int64_t revenue = result.summary.revenueGrossKrw;
  BroadcasterTotals t;
  t.amount = amountIn(in.view, gross, units, revenue);
  t.base = wonText(base);
  t.extras = extrasText(extras);
  // Percentages of net and company use the gross of the selected rows, the donation share uses all
  // revenue. With 300,000 selected out of 1,000,000 and a company share of 60,000, the donation
  // share is 30 percent and the company share 20 percent.
  t.net = viewAmountText(net, in.view, in.unitKrw, gross);
  t.netSum = wonText(net);
  t.company = "회사 " + (in.view == MoneyView::pct ? ratioText(company, gross) : viewAmountText(company, in.view, in.unitKrw, gross));
  return t;
}

}  // namespace moasem
