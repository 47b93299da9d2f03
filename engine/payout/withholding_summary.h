#pragma once
// The withholding report: what was paid under 3.3 % and the taxes held back.

#include "engine/payout/payout_types.h"

namespace moasem {

struct WithholdingLine {
  std::string name;
  std::string kind;                  // "individual" or "agency"
  std::vector<std::string> members;  // agencies only
  std::int64_t paidKrw = 0;
  std::int64_t incomeTax = 0;
  std::int64_t localTax = 0;
};

struct WithholdingSummary {
  std::vector<WithholdingLine> lines;
  std::int64_t people = 0;
  std::int64_t paidKrw = 0;
  std::int64_t incomeTax = 0;
  std::int64_t localTax = 0;
};

WithholdingSummary withholdingSummary(const SettlementResult& result);

}  // namespace moasem
