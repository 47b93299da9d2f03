/*
 * Turns one recipient of a computed settlement into the Korean lines that lead up to the transfer.
 * explainTransfer sends an agency to agencySteps and everyone else to individualSteps; both append
 * to one Steps list in display order, share taxSteps and end with a final line. The finished list
 * is then read again to pick the single note and the reason. Amounts are fields of the result or
 * differences between them, so a new component of the pay needs its own step here, or the lines no
 * longer add up to the transfer.
 */
#include "engine/payout/transfer_explanation.h"

#include <cstdlib>

#include "engine/common/percent_text.h"
#include "engine/common/won_text.h"
#include "engine/payout/tax_rule.h"

namespace moasem {
namespace {

constexpr std::string_view kNoBasis = "계산 근거를 찾지 못했어요. 정산을 다시 계산해 주세요";
constexpr std::string_view kNothingToSend = "보낼 돈이 없어요";

std::int64_t magnitude(std::int64_t v) { return v < 0 ? -v : v; }

// Change lines move the running amount, while result lines state where it stands; the order of the
// calls is the order shown.
class Steps {
 public:
  // A non-zero addition or subtraction; nothing for zero.
  void change(std::string label, std::string note, std::int64_t amount) {
    if (amount == 0) return;
    bool add = amount > 0;
    // The digits come from the magnitude because the sign is put in front as text; amountKrw keeps
    // the signed number, which the search for the largest deduction relies on.
    list.push_back({std::move(label), std::move(note), std::string(add ? "+" : kMinusSign) + groupedDigits(magnitude(amount)) + "원",
                    add ? StepKind::add : StepKind::subtract, amount});
  }
  void result(std::string label, std::string note, std::int64_t amount, StepKind kind = StepKind::result) {
    list.push_back({std::move(label), std::move(note), wonText(amount), kind, amount});
  }
  bool anyChange() const {
    for (const auto& s : list)
      if (s.kind == StepKind::add || s.kind == StepKind::subtract) return true;
    return false;
  }
  std::vector<ExplanationStep> list;
};

std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i) out += separator;
    out += parts[i];
  }
  return out;
}

// The pointer refers into result.rows, so it is valid only while the result is unchanged.
const SettlementRow* rowNamed(const SettlementResult& result, std::string_view name) {
  for (const auto& row : result.rows)
    if (row.name == name) return &row;
  return nullptr;
}

std::string withholdingLabel(const SettlementResult& result) {
  const TaxRule& rule = taxRuleFor(result.config.payDate);
  // Joins both taxes into one rate on the paid amount: 300 basis points with 10 % local tax give
  // 300 × 110 / 10000 = 3.3.
  double pct = static_cast<double>(rule.incomeBp * (100 + rule.localPctOfIncome)) / 10000.0;
  return "원천징수 " + percentText(pct);
}

// VAT is added to the transfer and withholding is taken off. An agency passes no own row, since
// its withholding cannot be split from a single row, and so its line has no note.
void taxSteps(Steps& steps, const SettlementResult& result, const Recipient& r, const SettlementRow* own) {
  if (r.taxMode == TaxMode::vat10) steps.change("부가세 10%", {}, r.vatKrw);
  if (r.taxMode == TaxMode::withholding33) {
    std::string note;
    if (own) note = "소득세 " + wonText(own->incomeTax) + " · 지방소득세 " + wonText(own->localTax);
    steps.change(withholdingLabel(result), std::move(note), -r.withholdingKrw);
  }
}

// "수수료 뺀 {base} × 지급률 {rate}% + MC비 {won} …" for an agency's member.
std::string memberFormula(const SettlementRow& row) {
  std::string out;
  if (row.basis == PayBasis::none) out = "후원 연동 없음";
  else if (row.shareBasis == ShareBasis::net) out = "수수료 뺀 " + wonText(row.baseKrw) + " × 지급률 " + percentText(row.ratePct);
  else out = "후원 " + wonText(row.grossKrw) + " × 지급률 " + percentText(row.ratePct);
  // The support total already includes the prizes, so they are taken out of it before being listed
  // separately: a total of 300,000 with 100,000 in prizes reads as 200,000 support and 100,000
  // prize.
  const std::pair<const char*, std::int64_t> parts[] = {
      {"MC비", row.mcFeeKrw}, {"지원금", row.supportTotal - row.prizeTotal}, {"직급 상금", row.prizeTotal}, {"차감", -row.deductionTotal}};
  // Without a basis there is no product to add to, so the first non-zero part follows a dot; the
  // parts after it, and all parts of a real formula, are joined with plus or minus.
  bool first = row.basis == PayBasis::none;
  for (const auto& [label, amount] : parts) {
    if (amount == 0) continue;
    std::string won = wonText(magnitude(amount));
    if (first) {
      out += std::string(" · ") + (amount < 0 ? kMinusSign : "") + label + " " + won;
      first = false;
    } else {
      out += std::string(" ") + (amount < 0 ? kMinusSign : "+") + " " + label + " " + won;
    }
  }
  return out;
}

std::string agencyFeeFormula(const Recipient& r) {
  std::vector<std::string> parts;
  // Each base is shown without its P2P portion. The recipient's overall base and rate stand in
  // when there are no separate parts.
  for (const auto& part : r.agencyFeeParts) parts.push_back("지급 기준 " + wonText(part.baseKrw - part.p2pKrw) + " × " + percentText(part.pct));
  if (parts.empty()) parts.push_back("지급 기준 " + wonText(r.agencyFeeBaseKrw - r.agencyFeeP2pKrw) + " × " + percentText(r.agencyFeePct));
  return joined(parts, " + ") + " · BJ 몫에서 빼지 않고 회사가 더 내요";
}

void agencySteps(Steps& steps, const SettlementResult& result, const Recipient& r) {
  std::vector<const SettlementRow*> members;
  // Members without a row are skipped; the fallback below applies only when none is found.
  for (const auto& name : r.members)
    if (const SettlementRow* row = rowNamed(result, name)) members.push_back(row);
  if (members.empty()) {
    // The note tells a transfer with no rows behind it from one that is simply zero;
    // explainTransfer lifts it out as onlyNote.
    steps.result("이체액", std::string(r.transferKrw != 0 ? kNoBasis : kNothingToSend), r.transferKrw, StepKind::final);
    return;
  }
  for (const SettlementRow* m : members) steps.change(m->name + " 세전 지급", memberFormula(*m), m->preTaxKrw);
  // With a single member the subtotal would only repeat the line above.
  if (members.size() > 1) steps.result("소속 세전 지급 합계", {}, r.preTaxKrw);
  steps.change("엔터피", agencyFeeFormula(r), r.agencyFeeKrw);
  taxSteps(steps, result, r, nullptr);
  steps.result("이체액", {}, r.transferKrw, StepKind::final);
}

std::string sourceFeeNote(const SettlementRow& row) {
  std::vector<std::string> parts;
  for (const auto& line : row.sourceLines) {
    // Lines without any deduction, such as the no-rule line, would add nothing to the note.
    if (line.deductPct <= 0 && line.perCountKrw <= 0) continue;
    std::string part = line.label + " " + percentText(line.deductPct);
    if (line.perCountKrw > 0) part += " · 건당 " + wonText(line.perCountKrw);
    parts.push_back(std::move(part));
  }
  return joined(parts, " · ");
}

void individualSteps(Steps& steps, const SettlementResult& result, const Recipient& r) {
  const SettlementRow* row = rowNamed(result, r.name);
  // A row paid out to another payee does not explain this recipient's transfer; an empty payee
  // counts as the row's own name.
  if (!row || (!row->payee.empty() && row->payee != r.name)) {
    steps.result("이체액", std::string(r.transferKrw != 0 ? kNoBasis : kNothingToSend), r.transferKrw, StepKind::final);
    return;
  }
  if (row->basis != PayBasis::none && (row->grossKrw != 0 || row->baseKrw != 0 || row->shareKrw != 0)) {
    std::vector<std::string> notes;
    if (row->basisLabel != "후원 금액" && row->quantity != 0) notes.push_back(row->basisLabel + " " + groupedDigits(row->quantity) + "개");
    if (!row->sourceLines.empty()) {
      std::int64_t count = 0;
      for (const auto& line : row->sourceLines) count += line.count;
      notes.push_back(groupedDigits(count) + "건");
    }
    // Gross is the starting amount, and the next changes are differences that lead to the share.
    // On the net basis, a gross of 1,000,000, a base of 900,000 and a share of 630,000 give
    // −100,000 for fees and −270,000 for the rate.
    steps.result("후원 수익", joined(notes, " · "), row->grossKrw);
    if (row->shareBasis == ShareBasis::net) steps.change("플랫폼 수수료", sourceFeeNote(*row), row->baseKrw - row->grossKrw);
    std::string rateNote;
    if (row->rateFrom == RateFrom::unset) rateNote = "지급률을 아직 정하지 않았어요";
    else rateNote = "회사 몫 " + percentText(100 - row->ratePct) + (row->rateFrom == RateFrom::season ? " · 시즌 기본 지급률" : "");
    steps.change("지급률 " + percentText(row->ratePct) + " 적용", std::move(rateNote), row->shareKrw - row->baseKrw);
  }
  steps.change("MC비", row->mcFeeNote, row->mcFeeKrw);
  for (const auto& s : row->supports) steps.change(s.label.empty() ? "지원금" : s.label, {}, s.amount);
  for (const auto& d : row->deductions) steps.change(d.label.empty() ? "차감" : d.label, {}, -d.amount);
  // Left out when there is just one line so far, because the subtotal would show the same amount
  // again.
  if (steps.list.size() > 1 && steps.anyChange()) steps.result("세전 지급", {}, row->preTaxKrw);
  taxSteps(steps, result, r, row);
  steps.result("이체액", {}, r.transferKrw, StepKind::final);
}

}  // namespace

std::string_view stepKindText(StepKind kind) {
  switch (kind) {
    case StepKind::add: return "add";
    case StepKind::subtract: return "subtract";
    case StepKind::result: return "result";
    case StepKind::final: return "final";
  }
  return "add";
}

TransferExplanation explainTransfer(const SettlementResult& result, const Recipient& r, const std::optional<std::string>& hold) {
  TransferExplanation out;
  const bool agency = r.kind == "agency";
  out.title = r.name + " 이체액 계산";
  out.beside = agency ? "엔터 · 소속 " + groupedDigits(static_cast<std::int64_t>(r.members.size())) + "명" : "개인";
  out.transferKrw = r.transferKrw;
  out.amountText = wonText(r.transferKrw);
  // A hold matters only when there is money to send, so zero and negative transfers do not mention
  // it.
  if (hold && r.transferKrw > 0) out.holdText = "보류 중 · " + *hold;
  Steps steps;
  if (agency) agencySteps(steps, result, r);
  else individualSteps(steps, result, r);
  out.steps = std::move(steps.list);
  // Only the fallback paths put a note on a lone final line; an ordinary final line has none and
  // stays a step.
  if (out.steps.size() == 1 && !out.steps.front().note.empty()) out.onlyNote = out.steps.front().note;

  if (r.transferKrw < 0) {
    out.reason = "빼는 돈이 더 커서 " + wonText(-r.transferKrw) + "을 돌려받아야 해요.";
  } else if (r.transferKrw == 0) {
    out.reason = "보낼 돈이 없어요.";
  } else {
    // Only subtractions compete, and the strict comparison keeps the earlier of two equal ones. In
    // the example of −100,000 for fees and −270,000 for the rate, the rate is named.
    const ExplanationStep* largest = nullptr;
    for (const auto& s : out.steps)
      if (s.kind == StepKind::subtract && (!largest || magnitude(s.amountKrw) > magnitude(largest->amountKrw))) largest = &s;
    out.reason =
        largest ? largest->label + "에서 " + wonText(magnitude(largest->amountKrw)) + "이 가장 크게 빠졌어요." : "빼는 돈 없이 그대로 보내요.";
  }
  out.footer = "이 기기에서 계산한 값이에요. 위 줄을 차례로 더하고 빼면 이체액이 돼요.";
  return out;
}

}  // namespace moasem
