/*
 * Lists who had tax withheld and adds up the totals. Recipients come first, each gathering the
 * rows of its members; rows no recipient covered follow, and the totals are summed from the
 * finished lines. The covered set links the two passes and keeps a row from being counted twice.
 */
#include "engine/payout/withholding_summary.h"

#include <set>

#include "engine/payout/tax_rule.h"

namespace moasem {

WithholdingSummary withholdingSummary(const SettlementResult& result) {
  WithholdingSummary out;
  OrderedMap<std::string, const SettlementRow*> rowByName;
  for (const auto& row : result.rows) rowByName.set(row.name, &row);
  const TaxRule& rule = taxRuleFor(result.config.payDate);
  std::set<std::string> covered;
  for (const auto& r : result.recipients) {
    if (r.withholdingKrw <= 0) continue;
    WithholdingLine line;
    line.name = r.name;
    line.kind = r.kind;
    if (r.kind == "agency") line.members = r.members;
    // An individual's amounts come through the member list too, so a recipient without members
    // gets a line with zeros here.
    for (const auto& member : r.members) {
      const SettlementRow* const* row = rowByName.find(member);
      if (!row || (*row)->taxMode != TaxMode::withholding33) continue;
      line.paidKrw += (*row)->taxableKrw;
      line.incomeTax += (*row)->incomeTax;
      line.localTax += (*row)->localTax;
      covered.insert(member);
    }
    if (r.kind == "agency" && r.taxMode == TaxMode::withholding33) {
      // The agency fee is taxed as a payment of its own, apart from the members' rows, because the
      // cut below 10 won applies to each amount separately.
      WithholdingTax fee = withholdingOf(r.agencyFeeKrw, rule);
      line.paidKrw += r.agencyFeeKrw;
      line.incomeTax += fee.incomeTax;
      line.localTax += fee.localTax;
    }
    out.lines.push_back(std::move(line));
  }
  for (const auto& row : result.rows) {
    if (row.taxMode != TaxMode::withholding33 || covered.count(row.name)) continue;
    if (row.payee != row.name || row.incomeTax + row.localTax <= 0) continue;
    out.lines.push_back({row.name, "individual", {}, row.taxableKrw, row.incomeTax, row.localTax});
  }
  for (const auto& line : out.lines) {
    out.paidKrw += line.paidKrw;
    out.incomeTax += line.incomeTax;
    out.localTax += line.localTax;
  }
  // Counts lines, so an agency is one however many members it has.
  out.people = static_cast<std::int64_t>(out.lines.size());
  return out;
}

}  // namespace moasem
