#pragma once
// What the broadcaster detail sheet shows about one settlement row: the
// amount and its reason, the help texts of its fields, the calculation
// lines, what the company keeps, the rounds, and the same-person merges.
// Every text with an amount in it is written here.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/payout/payout_types.h"
#include "engine/payout/round_breakdown.h"

namespace moasem {

// tone: "plain", "item" (indented), "sub" (sub-total), "total"
struct DetailLine {
  std::string label;
  std::string value;
  std::string tone = "plain";
  bool negative = false;
  bool operator==(const DetailLine&) const = default;
};

struct DetailRounds {
  std::vector<std::string> headers;            // "회차", "매출", "정산분", and "부가세" or "원천징수"
  std::vector<std::vector<std::string>> rows;  // one per round, then "합계"
  std::vector<std::string> notes;
  bool operator==(const DetailRounds&) const = default;
};

struct MergedName {
  std::string name;
  std::string status;  // "이 파일 후원을 합쳤어요" or "이 파일에는 없는 이름이에요"
  bool operator==(const MergedName&) const = default;
};

struct BjDetail {
  std::string name;
  std::int64_t position = 0;  // 1-based, in settlement-row order
  std::int64_t count = 0;
  bool representative = false;
  bool unassigned = false;
  bool mcOnly = false;
  bool viaAgency = false;
  std::string payee;
  std::int64_t netPay = 0;
  std::string netPayText;
  std::string reason;
  // Fields.
  std::string unitWord;  // the basis switch's word for basis "amount"
  std::string ratePlaceholder;
  std::optional<std::string> rateHelp;
  std::string agencyFeePlaceholder;  // only when paid through an agency
  std::string agencyFeeHelp;
  std::string taxModeLabel;  // the row's mode
  std::optional<std::string> taxHelp;
  bool ownTaxMode = false;
  bool ownRateOrTax = false;
  // Calculation.
  std::vector<DetailLine> calculation;
  std::optional<std::string> calculationNote;
  std::vector<DetailLine> company;
  std::optional<DetailRounds> rounds;
  // Same person.
  std::optional<std::string> skippedAlias;      // the sentence
  std::optional<std::string> skippedAliasName;  // the alias to split
  bool samePersonAllowed = false;
  std::vector<std::string> samePersonChoices;  // other rows it may be merged with
  std::vector<MergedName> mergedNames;
  std::optional<std::string> mergedTotal;  // "합친 후원 {count}건 · {won}"
  // Account and notes.
  std::optional<std::string> agencyAccount;  // "이체 계좌: … ({payee})"
  std::optional<std::string> autoNotes;      // "자동 메모: …"
  bool bjPage = false;                       // the broadcaster page can be saved
  bool operator==(const BjDetail&) const = default;
};

struct BjDetailInputs {
  const BjRule* rule = nullptr;  // the row's saved rule, if any
  const BjRoundBreakdown* rounds = nullptr;
  const OrderedMap<std::string, std::string>* aliases = nullptr;         // saved: name → name merged into
  const OrderedMap<std::string, std::string>* skippedAliases = nullptr;  // this file's: alias → target not merged
  const OrderedMap<std::string, MergedAlias>* merged = nullptr;          // this file's merges by target
  double unitKrw = 1;                                                    // won of one unit as amounts are shown
};

// None when no row has that name.
std::optional<BjDetail> bjDetail(const SettlementResult& result, std::string_view name, const BjDetailInputs& inputs);

}  // namespace moasem
