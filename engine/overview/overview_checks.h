#pragma once
// The checks card of the overview ("확인이 필요해요 {n}건"): what needs
// attention, in a fixed order, each with its type label, tone and the fixes
// the screen offers (a question to edit, a row to open, an operation).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/overview/pay_date_notice.h"
#include "engine/payout/payout_types.h"
#include "engine/season/season_types.h"

namespace moasem {

// What pressing a fix does.
enum class FixKind {
  clearCarryOver,  // empty last season's lines
  keepCarryOver,   // same season: dismiss
  scrollConfirm,   // to the season confirmation card
  editQuestion,    // `target` is the question id
  finalizeSeason,  // confirm again
  excludeAgain,    // `names` go back into the excluded performers
  openDetail,      // `target` is the broadcaster
  focusPerformer,  // `target` is the performer's chip
};
std::string_view fixKindText(FixKind kind);

struct CheckFix {
  std::string label;
  FixKind kind = FixKind::editQuestion;
  std::string target;
  std::vector<std::string> names;
};

struct OverviewCheckItem {
  std::string type;   // a settlement check type, or the overview's own (carry-over, pay-date, …)
  std::string label;  // "지급률 미정", "계좌 없음", …
  std::string name;   // shown bold before the text; empty when none
  std::string text;
  NoticeTone tone = NoticeTone::plain;
  std::vector<CheckFix> fixes;
};

struct CarryOverFacts {
  std::string season;  // empty: "지난 정산"
  std::int64_t lines = 0;
};

struct ChangedAccountFacts {
  std::string name;
  bool agency = false;
};

struct OverviewCheckInputs {
  std::optional<CarryOverFacts> carryOver;
  std::optional<PayDateNotice> payDate;              // only consulted when due
  bool exchangeCodeUnset = false;                    // question `company` applies, unanswered, code 100 %
  bool confirmed = false;                            // a final exists for this pass
  std::vector<TransferDifference> differences;       // against that final
  std::vector<std::string> excludedAtClose;          // names the final excluded (when any)
  std::vector<ChangedAccountFacts> changedAccounts;  // not on hold
  std::vector<std::string> heldKeys;                 // recipient keys on hold in this pass
  bool unassignedExists = false;                     // ownerless donations in the file
};

// The carry-over sentence of the settlement screen.
std::string carryOverSentence(const CarryOverFacts& facts);

// "{key} 새로 생김 {after}", "{key} 빠짐 (확정 때 {before})", "{key} {before} → {after}".
std::string transferDifferenceText(const TransferDifference& difference);

// `seasonChecks` is the season check list (engine/season/season_checks.h).
std::vector<OverviewCheckItem> overviewChecks(const SettlementResult& result, const std::vector<SettlementCheck>& seasonChecks,
                                              const OverviewCheckInputs& inputs);

}  // namespace moasem
