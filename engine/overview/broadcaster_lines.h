#pragma once
// The broadcaster list of the overview ("BJ별 지급 {n}명"): each row's
// badges and amounts in the chosen view, for the table and the list form,
// and the table's totals.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/overview/money_card.h"
#include "engine/payout/payout_types.h"
#include "engine/season/season_types.h"

namespace moasem {

struct BroadcasterLine {
  std::string name;
  std::vector<std::string> badges;  // table badges in order
  std::string mergedWith;           // tooltip of "합침": "같은 사람: {names}"
  std::string amount;               // the donation column in the view (empty for MC-only rows)
  std::string amountSub;
  std::string base;    // empty for basis none
  std::string extras;  // supports − deductions + MC fee
  std::string net;
  std::string netSub;  // the won amount in non-won views
  std::string company;
  std::string delta;  // "기준 {delta}" with a baseline
  std::vector<std::string> listBadges;
  std::string listLine;
  std::string listNote;
  std::string listRemark;  // "비고 · {note}" when the rule has a note
  // The agency among listBadges (its place, -1 for none): paid through it, or
  // named in the rule but not registered.
  int listAgencyAt = -1;
  bool listAgencyVia = false;
  bool negative = false;
};

struct BroadcasterTotals {
  std::string amount;
  std::string base;
  std::string extras;
  std::string net;
  std::string company;
  std::string netSum;  // the net pay added up, in won
};

struct BroadcasterLinesInputs {
  MoneyView view = MoneyView::won;
  double unitKrw = 1;
  const OrderedMap<std::string, std::string>* ranks = nullptr;  // name → latest rank
  const OrderedMap<std::string, MergedAlias>* merged = nullptr;
  const BaselineDelta* delta = nullptr;
};

// Column headers of the donation and net columns in the view.
std::string amountHeader(MoneyView view, PlatformId platform);
std::string netHeader(MoneyView view);
std::string companyHeader(MoneyView view);

std::vector<BroadcasterLine> broadcasterLines(const SettlementResult& result, const BroadcasterLinesInputs& inputs);

// The totals of the rows named (every row when `names` is empty).
BroadcasterTotals broadcasterTotals(const SettlementResult& result, const BroadcasterLinesInputs& inputs, const std::vector<std::string>& names);

}  // namespace moasem
