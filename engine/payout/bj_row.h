#pragma once
// One BJ's settlement line: share, MC fee, supports, prizes, deductions,
// taxes, payee and agency fee, with its remarks and checks.

#include "engine/payout/mc_fees.h"
#include "engine/payout/settlement_context.h"

namespace moasem {

struct RowSubject {
  std::string name;
  bool isRepresentative = false;
  bool isUnassigned = false;
  bool isMcOnly = false;
  std::int64_t units = 0;
  std::int64_t count = 0;
  const SourceTallies* sources = nullptr;
  const ReceiptGroup* receipt = nullptr;        // table groups only
  std::vector<SourceLine>* netLines = nullptr;  // the receipt group's lines, taken over on the net basis
};

struct RowOutcome {
  SettlementRow row;
  std::vector<SettlementCheck> checks;  // agency, rate, negative pay, unassigned
  const Agency* agency = nullptr;       // the registered agency the rule names
};

RowOutcome computeBjRow(const SettlementContext& ctx, const RowSubject& subject, const McFeeOutcome& mcFees);

// The rank-prize lines of a name over the rounds of roundRanks.
std::vector<MoneyLine> rankPrizeLines(const SettlementContext& ctx, const std::string& name);

// Label trimmed, amount kept; lines with amount 0 and no label dropped.
std::vector<MoneyLine> cleanedMoneyLines(const std::vector<MoneyLine>& lines);

}  // namespace moasem
