/*
 * Builds the detail sheet of one settlement row out of amounts the settlement has already
 * computed. bjDetail finds the row by name, copies its identity and flags, and then lets the
 * helpers fill in the reason, the field texts, the calculation, the company's side, the rounds and
 * the same-person part. The helpers explain the arithmetic of computeBjRow without redoing it, so
 * a change to a formula there needs the matching label changed here. The payee decides early
 * whether the row is paid through an agency, and several later texts depend on that flag.
 */
#include "engine/payout/bj_detail_view.h"

#include <algorithm>

#include "base/text.h"
#include "engine/common/korean_particle.h"
#include "engine/common/percent_text.h"
#include "engine/common/won_text.h"
#include "engine/payout/payout_labels.h"
#include "engine/payout/payout_rounding.h"

namespace moasem {
namespace {

std::int64_t magnitude(std::int64_t v) { return v < 0 ? -v : v; }

std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i) out += separator;
    out += parts[i];
  }
  return out;
}

// True when the value survives the trip through an integer: 100.0 does, 0.5 does not.
bool isWhole(double v) { return v == static_cast<double>(static_cast<std::int64_t>(v)); }

// wonText takes whole won, so a fractional unit price goes through the number formatter to keep
// its decimals.
std::string unitPriceText(double unitKrw) {
  if (isWhole(unitKrw)) return wonText(static_cast<std::int64_t>(unitKrw));
  return percentNumberText(unitKrw) + "원";
}

DetailLine plain(std::string label, std::string value, std::string tone = "plain") {
  return {std::move(label), std::move(value), std::move(tone), false};
}
// Writes the sign out and marks amounts below zero as negative; callers pass costs and taxes
// already negated.
DetailLine signedLine(std::string label, std::int64_t amount, std::string tone = "item") {
  return {std::move(label), signedWonText(amount), std::move(tone), amount < 0};
}
DetailLine wonLine(std::string label, std::int64_t amount, std::string tone = "plain") {
  return {std::move(label), wonText(amount), std::move(tone), amount < 0};
}

// The fee the agency's members fall back to: the agency's own percentage, else the season default,
// else 0. Names are compared trimmed and the first match wins. A broadcaster's own fee is not
// considered here, because the result is shown as what applies once that field is left empty.
double agencyFeeOf(const SeasonConfig& config, std::string_view agency) {
  for (const auto& a : config.agencies)
    if (trimView(a.name) == trimView(agency)) return a.feePct ? *a.feePct : config.defaultAgencyFeePct.value_or(0);
  return config.defaultAgencyFeePct.value_or(0);
}

const Agency* agencyNamed(const SeasonConfig& config, std::string_view name) {
  for (const auto& a : config.agencies)
    if (trimView(a.name) == trimView(name)) return &a;
  return nullptr;
}

// The order of the tests matters. Payment through an agency comes first, even if net pay is
// negative, and a negative net pay comes before the tax sentences, which would otherwise describe
// money going out.
std::string reasonOf(const SettlementRow& row, bool viaAgency) {
  if (viaAgency) return withParticle(row.payee, Particle::EuroRo) + " 모아 보내요 · " + row.taxModeLabel;
  if (row.netPay < 0) return "공제가 더 커서 " + wonText(-row.netPay) + "을 돌려받아야 해요";
  if (row.taxMode == TaxMode::withholding33)
    return "세전 " + wonText(row.preTaxKrw) + "에서 원천징수 " + wonText(row.incomeTax + row.localTax) + "을 뺐어요";
  if (row.taxMode == TaxMode::vat10) return "세전 " + wonText(row.preTaxKrw) + "에 부가세 " + wonText(row.vatKrw) + "을 더했어요";
  return "세금 없이 세전 금액 그대로 보내요";
}

// Opens in one of three ways (fixed pay, share of the net amount, share of the gross amount) and
// then runs through the same steps for each: share, additions and deductions, pre-tax pay, tax,
// transfer. The lines follow the order in which computeBjRow adds things up, so a reader can check
// the sub-totals from top to bottom.
std::vector<DetailLine> calculationLines(const SettlementRow& row, const SeasonConfig& config) {
  std::vector<DetailLine> lines;
  if (row.basis == PayBasis::none) {
    lines.push_back(plain("계산 기준", row.isMcOnly ? "MC비만" : "고정 지급"));
  } else if (row.shareBasis == ShareBasis::net) {
    // One line per source. With 20% deducted and 10 won per donation the label reads gross × 80% −
    // count × 10원; the value is the stored net amount, not a product worked out here.
    for (const auto& s : row.sourceLines) {
      std::string label = s.label + " " + wonText(s.grossKrw) + " × " + percentText(100 - s.deductPct);
      if (s.perCountKrw > 0) label += " − " + groupedDigits(s.count) + "건 × " + wonText(s.perCountKrw);
      lines.push_back(wonLine(std::move(label), s.netKrw, "item"));
    }
    lines.push_back(wonLine("지급 기준 금액 (수수료 뺀 금액)", row.baseKrw));
    lines.push_back(plain("지급률", percentText(row.ratePct)));
  } else {
    const bool won = config.unitKrw == 1;
    lines.push_back(plain(row.basisLabel, groupedDigits(row.quantity) + (won ? "원" : "개")));
    // With a unit price of 1 the quantity is already in won, so a price line would say nothing
    // new.
    if (config.unitKrw != 1) lines.push_back(plain("수량 1개당", unitPriceText(config.unitKrw)));
    lines.push_back(wonLine("총 원화", row.grossKrw));
    lines.push_back(plain("지급률", percentText(row.ratePct)));
  }
  lines.push_back(wonLine("정산분", row.shareKrw, "sub"));
  if (row.mcFeeKrw > 0) lines.push_back(signedLine("MC비 (" + row.mcFeeNote + ")", row.mcFeeKrw));
  for (const auto& s : row.supports) lines.push_back(signedLine(s.label.empty() ? "지원금" : s.label, s.amount));
  // Deductions are stored as positive amounts and negated for display. Prizes and round support
  // need no loop of their own, since computeBjRow has put them among the supports.
  for (const auto& d : row.deductions) lines.push_back(signedLine(d.label.empty() ? "공제" : d.label, -d.amount));
  lines.push_back(wonLine("세전 지급", row.preTaxKrw, "sub"));
  if (row.taxMode == TaxMode::withholding33) {
    // Names the parts of the taxable amount: the share, plus MC fee and supports where the row has
    // them. Deductions are absent because they lower the pay but not the tax base.
    std::vector<std::string> parts = {"정산분"};
    if (row.mcFeeKrw > 0) parts.push_back("MC비");
    if (!row.supports.empty()) parts.push_back("지원금");
    lines.push_back(wonLine("세금 기준 (" + joined(parts, " + ") + ")", row.taxableKrw));
    // A tax of 0 gets a plain "0원", so that zero is not written as a signed amount.
    lines.push_back(row.incomeTax ? signedLine("소득세 3%", -row.incomeTax) : plain("소득세 3%", "0원", "item"));
    lines.push_back(row.localTax ? signedLine("지방소득세 0.3%", -row.localTax) : plain("지방소득세 0.3%", "0원", "item"));
  } else if (row.taxMode == TaxMode::vat10) {
    // Supports are not named here because VAT is computed on the share and the MC fee only.
    lines.push_back(signedLine(row.mcFeeKrw > 0 ? "부가세 10% (정산분 + MC비)" : "부가세 10%", row.vatKrw));
  } else {
    lines.push_back(plain("세금", "없음"));
  }
  lines.push_back(wonLine("실이체액", row.netPay, "total"));
  return lines;
}

// Receipt minus pre-tax pay minus agency fee gives the company's share, the same sum as in
// computeBjRow. The receipt's label grows with the rules that apply, so that the one amount
// explains itself.
std::vector<DetailLine> companyLines(const SettlementRow& row, const SeasonConfig& config) {
  std::string receipt = "회사 수령 (이 BJ 후원";
  const bool feeRules = !config.sourceFees.empty();
  if (feeRules) receipt += " · 수수료 뺀 금액";
  receipt += " × 환전율 " + percentText(row.codePct);
  if (row.codeFrom == "bj") receipt += " · 이 BJ 코드";
  else if (row.codeFrom == "agency") receipt += " · " + row.agency + " 코드";
  // The P2P rate is capped by the row's own rate: with a P2P rate of 80%, a row at 90% shows 80%
  // and a row at 70% shows 70%. The remark is dropped when source fee rules exist.
  if (config.p2pSeparate && !feeRules && row.p2pKrw > 0)
    receipt +=
        " · P2P 사이트 후원 " + wonText(row.p2pKrw) + "은 " + percentText(std::min(row.codePct, config.p2pCodePct.value_or(kDefaultP2pCodePct)));
  receipt += ")";
  std::vector<DetailLine> lines;
  lines.push_back(wonLine(std::move(receipt), row.companyReceiptKrw));
  lines.push_back(signedLine("세전 지급", -row.preTaxKrw, "plain"));
  if (row.agencyFeeShareKrw > 0) {
    std::string fee = "엔터피 (지급 기준 금액";
    // The gap between the two bases is the P2P part that bears no fee. A base of 1,000,000 and a
    // fee base of 900,000 add "− P2P 사이트 후원 100,000원" to the label.
    if (row.baseKrw != row.agencyFeeBaseKrw) fee += " − P2P 사이트 후원 " + wonText(row.baseKrw - row.agencyFeeBaseKrw);
    fee += " × " + percentText(row.agencyFeePct) + ")";
    lines.push_back(signedLine(std::move(fee), -row.agencyFeeShareKrw, "plain"));
  }
  lines.push_back(wonLine("회사 몫", row.companyShareKrw, "total"));
  return lines;
}

// Absent without a breakdown or when it has no rounds. The tax column depends on the row's tax
// mode, and headers and cells test the same two flags, so each row has as many cells as there are
// headers.
std::optional<DetailRounds> roundsOf(const SettlementRow& row, const BjRoundBreakdown* breakdown) {
  if (!breakdown || breakdown->rounds.empty()) return std::nullopt;
  DetailRounds out;
  out.headers = {"회차", "매출", "정산분"};
  const bool vat = row.taxMode == TaxMode::vat10;
  const bool withholding = row.taxMode == TaxMode::withholding33;
  if (vat) out.headers.push_back("부가세");
  if (withholding) out.headers.push_back("원천징수");
  auto line = [&](const RoundShare& r, std::string label) {
    std::int64_t sales = 0;
    for (const auto& s : r.sources) sales += s.grossKrw;
    std::vector<std::string> cells = {std::move(label), wonText(sales), wonText(r.shareKrw)};
    if (vat) cells.push_back(wonText(r.vatKrw));
    if (withholding) cells.push_back(wonText(-r.withholdingKrw));
    out.rows.push_back(std::move(cells));
  };
  for (const auto& r : breakdown->rounds) line(r, r.round);
  // The total line comes from the breakdown's own total, not from adding the rows above, which is
  // why a rounding gap can appear and is explained below.
  line(breakdown->total, "합계");
  if (breakdown->roundingGap != 0)
    out.notes.push_back("회차마다 반올림해서 회차 정산분을 더하면 합계와 " + wonText(magnitude(breakdown->roundingGap)) +
                        " 차이가 나요. 지급은 합계 기준이에요.");
  // Pre-tax pay differs from the share once MC fee, supports or deductions change it; the note
  // tells why the table does not add up to the amount above.
  if (breakdown->total.shareKrw != row.preTaxKrw)
    out.notes.push_back("회차 줄은 정산분과 그 세금만이에요. MC비 · 지원금 · 공제는 시즌 단위라 위 계산 과정에만 들어가요.");
  return out;
}

// Reads d.viaAgency, so the caller has to set that first. Placeholders show the value that applies
// while a field is empty; help texts say whether the current value is the broadcaster's own or
// inherited.
void fieldTexts(BjDetail& d, const SettlementRow& row, const SeasonConfig& config, const BjRule* rule) {
  d.unitWord = config.unitKrw == 1 ? "후원 금액" : "후원하트";
  d.ratePlaceholder = config.defaultRatePct ? "기본 " + percentText(*config.defaultRatePct) : "정하기";
  if (row.basis != PayBasis::none) {
    // The rule's own rate wins over the season default, in the same order as computeBjRow picks
    // it. Rows with fixed pay get no rate help at all.
    if (rule && rule->ratePct) d.rateHelp = "이 BJ만 따로 정한 지급률이에요";
    else if (config.defaultRatePct) d.rateHelp = "비워 두면 기본 지급률(" + percentText(*config.defaultRatePct) + ")을 따라요";
    else d.rateHelp = "기본 지급률을 아직 정하지 않았어요";
  }
  d.taxModeLabel = row.taxModeLabel;
  d.ownTaxMode = rule && rule->taxMode.has_value();
  d.ownRateOrTax = rule && (rule->ratePct.has_value() || rule->taxMode.has_value());
  // Through an agency the agency's tax mode applies, so the help points to the agency settings
  // even if the broadcaster's rule has a mode of its own.
  if (d.viaAgency) {
    std::string fee = percentText(agencyFeeOf(config, row.payee));
    d.agencyFeePlaceholder = row.payee + " " + fee;
    d.agencyFeeHelp = rule && rule->agencyFeePct ? "이 BJ만 따로 정한 엔터피예요. 비우면 " + row.payee + " 엔터피(" + fee + ")를 따라요"
                                                 : "비워 두면 " + row.payee + " 엔터피(" + fee + ")를 따라요";
    d.taxHelp = "엔터로 모아 보내서 엔터 기준으로 계산해요. 바꾸려면 「엔터 (소속사)」에서 바꿔요";
  } else if (!d.ownTaxMode) {
    d.taxHelp = "시즌 기본 세금 방식을 따라요";
  }
}

// The skipped alias is looked up before the permission test, so its sentence also appears on rows
// that cannot be merged. Only the first alias that targets this row is reported.
void samePerson(BjDetail& d, const SettlementResult& result, const SettlementRow& row, const BjDetailInputs& in) {
  if (in.skippedAliases)
    for (const auto& [alias, target] : *in.skippedAliases)
      if (target == row.name) {
        d.skippedAlias = withParticle(alias, Particle::GwaWa) + " 같은 사람으로 저장돼 있지만, 이 파일에서 대표라 합치지 않았어요.";
        d.skippedAliasName = alias;
        break;
      }
  // Representative, unassigned and MC-only rows can neither be merged nor offered as a choice; the
  // loop below applies the same three tests to the other rows.
  d.samePersonAllowed = !row.isRepresentative && !row.isUnassigned && !row.isMcOnly;
  if (!d.samePersonAllowed) return;
  for (const auto& other : result.rows)
    if (other.name != row.name && !other.isRepresentative && !other.isUnassigned && !other.isMcOnly) d.samePersonChoices.push_back(other.name);
  const MergedAlias* merged = in.merged ? in.merged->find(row.name) : nullptr;
  // The list comes from the saved aliases, not from this file's merges. A saved name that brought
  // no donations into this file is still listed, with the status that says so.
  if (in.aliases) {
    std::vector<std::string> names;
    for (const auto& [alias, target] : *in.aliases)
      if (target == row.name) names.push_back(alias);
    sortByCollation(names, [](const std::string& n) { return n; });
    for (const auto& n : names) {
      bool inFile = merged && std::find(merged->names.begin(), merged->names.end(), n) != merged->names.end();
      d.mergedNames.push_back({n, inFile ? "이 파일 후원을 합쳤어요" : "이 파일에는 없는 이름이에요"});
    }
  }
  if (merged && merged->count > 0)
    d.mergedTotal = "합친 후원 " + groupedDigits(merged->count) + "건 · " + wonText(wonOfUnits(merged->units, in.unitKrw));
}

}  // namespace

// Takes the first row whose name matches exactly, without trimming.
std::optional<BjDetail> bjDetail(const SettlementResult& result, std::string_view name, const BjDetailInputs& in) {
  const SettlementRow* found = nullptr;
  std::int64_t position = 0;
  for (std::size_t i = 0; i < result.rows.size(); ++i)
    if (result.rows[i].name == name) {
      found = &result.rows[i];
      position = static_cast<std::int64_t>(i) + 1;
      break;
    }
  if (!found) return std::nullopt;
  const SettlementRow& row = *found;
  const SeasonConfig& config = result.config;
  BjDetail d;
  d.name = row.name;
  d.position = position;
  d.count = static_cast<std::int64_t>(result.rows.size());
  d.representative = row.isRepresentative;
  d.unassigned = row.isUnassigned;
  d.mcOnly = row.isMcOnly;
  d.payee = row.payee;
  // Set before reasonOf, fieldTexts and the account text, which all branch on it. An empty payee
  // counts as direct payment.
  d.viaAgency = !row.payee.empty() && row.payee != row.name;
  d.netPay = row.netPay;
  d.netPayText = wonText(row.netPay);
  d.reason = reasonOf(row, d.viaAgency);
  fieldTexts(d, row, config, in.rule);
  d.calculation = calculationLines(row, config);
  // Only the net basis needs this note, since there the share is taken from the unrounded net
  // amount while the sheet shows the rounded one.
  if (row.basis != PayBasis::none && row.shareBasis == ShareBasis::net)
    d.calculationNote = "정산분은 소수점까지 계산하고 마지막에 한 번 반올림해요. 반올림한 기준 금액에 다시 곱하면 1원 차이가 날 수 있어요.";
  d.company = companyLines(row, config);
  d.rounds = roundsOf(row, in.rounds);
  samePerson(d, result, row, in);
  if (d.viaAgency) {
    const Agency* agency = agencyNamed(config, row.payee);
    // A missing agency and a blank account both end up as the "엔터 계좌 미입력" text.
    std::string account = agency ? trim(agency->account) : std::string();
    d.agencyAccount = "이체 계좌: " + (account.empty() ? std::string("엔터 계좌 미입력") : account) + " (" + row.payee + ")";
  }
  if (!row.autoNotes.empty()) d.autoNotes = "자동 메모: " + joined(row.autoNotes, " · ");
  d.bjPage = !row.isRepresentative && !row.isUnassigned;
  return d;
}

}  // namespace moasem
