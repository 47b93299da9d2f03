/*
 * Builds one list from unread-line counts, the settlement's own checks and the checks derived from
 * holds, in that order. Outside-table checks pass through rewrittenOutsideTable, which may turn
 * them into ownerless-donation checks; other checks are copied unchanged.
 */
#include "engine/season/season_checks.h"

#include <algorithm>

#include "base/text.h"
#include "engine/common/won_text.h"
#include "engine/import/import_messages.h"
#include "engine/season/transfer_status.h"

namespace moasem {

namespace {

constexpr std::string_view kOutsideTable = "집계제외";

SettlementCheck rewrittenOutsideTable(const SettlementCheck& check, const SeasonCheckInputs& inputs) {
  // The amount alone decides. With unownedCount 3 and unownedKrw 50,000, a check of exactly 50,000
  // becomes an ownerless one, while a check of 70,000 keeps its type and gets the general wording.
  if (inputs.unownedCount > 0 && check.amount == inputs.unownedKrw)
    return {"미지정후원", check.name, check.amount,
            "주인 없는 후원 " + std::to_string(inputs.unownedCount) + "건 · " + wonText(check.amount) +
                "을 누구 것인지 아직 안 정해서 회사 몫으로 뒀어요"};
  return {check.type, check.name, check.amount, "대표 계정 후원 등 " + wonText(check.amount) + "이 BJ 표에 없어요. 매출에는 넣었어요"};
}

}  // namespace

std::int64_t unownedDonationCount(const ImportResult& import, const std::optional<std::vector<std::string>>& selectedRounds) {
  // The same selection the settlement's side inputs use.
  bool allRounds = !selectedRounds || import.rounds.empty();
  std::int64_t count = 0;
  for (const auto& donation : import.unassigned) {
    // When allRounds is false, selectedRounds has a value, so the dereference is valid. A
    // selection that is present but empty then matches no round and the count stays 0.
    if (!allRounds && std::find(selectedRounds->begin(), selectedRounds->end(), donation.round) == selectedRounds->end()) continue;
    if (!donation.assignedTo || trim(*donation.assignedTo).empty()) ++count;
  }
  return count;
}

std::vector<SettlementCheck> seasonChecks(const SettlementResult& result, const RecipientHolds& holds, const SeasonCheckInputs& inputs) {
  std::vector<SettlementCheck> out;
  if (inputs.unread.bad > 0) out.push_back({"읽지못한줄", "", 0, invalidAmountLinesMessage(inputs.unread.bad)});
  if (inputs.unread.notUnit > 0) out.push_back({"읽지못한줄", "", 0, notUnitLinesMessage(inputs.unread.notUnit)});

  std::vector<SettlementCheck> checks = result.checks;
  // Appended before the loop so that hold checks go through the same filter as the settlement's
  // own.
  for (auto& check : holdChecks(holds, result.recipients)) checks.push_back(std::move(check));
  for (const auto& check : checks) {
    if (check.type != kOutsideTable) {
      out.push_back(check);
      continue;
    }
    SettlementCheck rewritten = rewrittenOutsideTable(check, inputs);
    // An answered question removes just the ownerless check; one that kept its outside-table type
    // is still listed.
    if (rewritten.type == "미지정후원" && inputs.unassignedAnswered) continue;
    out.push_back(std::move(rewritten));
  }
  return out;
}

}  // namespace moasem
