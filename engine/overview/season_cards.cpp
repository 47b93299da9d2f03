/*
 * Fills the texts and flags of the overview's season cards: baseline, confirmation, withholding
 * tax, performer chips and round chips. Each function only reads its arguments and returns a new
 * struct. A null pointer stands for something that does not exist, such as no baseline or no
 * confirmation, and the cards for withholding and rounds are left out altogether when there is
 * nothing to show.
 */
#include "engine/overview/season_cards.h"

#include <algorithm>

#include "engine/common/date_text.h"
#include "engine/common/won_text.h"
#include "engine/overview/money_card.h"
#include "engine/payout/payout_rounding.h"
#include "engine/payout/withholding_summary.h"

namespace moasem {

// Three states are tested in order: without a baseline one can be set, with equal conditions it
// can be cleared, and with different conditions it can be set anew or reverted to.
BaselineCard baselineCard(const Baseline* baseline, bool same, const BaselineDelta* delta, bool canSeeProfit) {
  BaselineCard card;
  if (!baseline) {
    card.text = std::string("기준을 잡아 두면 조건을 바꿀 때 ") + (canSeeProfit ? "이익 · 이체" : "이체") + " 차액을 보여 드려요";
    card.canSet = true;
    return card;
  }
  const std::string on = monthDayText(baseline->on);
  if (same) {
    card.text = "기준 조건(" + on + ")과 같은 조건이에요";
    card.canClear = true;
    return card;
  }
  card.text = "기준 조건(" + on + ")과 다르게 계산 중이에요. 차이는 기준 조건 대비예요";
  // The profit difference is withheld from those who may not see profit, as in the first sentence
  // above. The prefix is empty because the text already says what the figures are compared with.
  if (delta) {
    if (canSeeProfit) card.text += " · 회사 이익 " + baselineDeltaText(delta->profitKrw, "");
    card.text += " · 이체 합계 " + baselineDeltaText(delta->netTransferTotal, "");
  }
  card.canSet = true;
  card.canRevert = true;
  return card;
}

ConfirmationCard confirmationCard(const SettlementResult& result, const std::string& seasonLabel, const SeasonFinal* current,
                                  std::size_t changedPlaces, const SeasonFinal* lastFinal, const std::vector<ChangeLogEntry>& lastChanges,
                                  const std::string& deviceWord) {
  ConfirmationCard card;
  if (current) {
    card.confirmed = true;
    card.right = slashDateText(current->on) + " 확정 · 이체 " + wonText(current->transferTotal);
    // Counted from the present result, while the transfer total above comes from the confirmation,
    // so the two can differ after a change.
    std::int64_t toSend = 0;
    for (const auto& r : result.recipients)
      if (r.transferKrw > 0) ++toSend;
    card.justConfirmed =
        seasonLabel + " 확정했어요. " +
        (toSend > 0 ? "이제 이체 목록 " + std::to_string(toSend) + "곳에 보내고 「이체 완료」를 눌러 주세요." : "보낼 이체가 없어요.");
    card.text = changedPlaces > 0
                    ? "확정한 뒤 이체액이 바뀐 곳이 " + std::to_string(changedPlaces) + "곳 있어요. 맞게 고친 것이면 다시 확정해 주세요."
                    : std::string("확정한 뒤 바뀐 곳이 없어요. 이체 목록 그대로 보내면 돼요.");
    // The label for confirming again is set only when some transfer has changed.
    if (changedPlaces > 0) card.confirmLabel = "지금 값으로 다시 확정";
    card.clearQuestion = seasonLabel + " 확정(" + slashDateText(current->on) + ")을 지우면 확정 뒤 바뀐 이체를 더 비교하지 않아요";
    return card;
  }
  card.text = "확정하면 지금 이체액을 " + deviceWord + "에 남기고, 계산이 바뀌면 알려 드려요.";
  card.confirmLabel = "이 시즌 확정";
  // Reached only while this season is unconfirmed. Both a previous confirmation and at least one
  // change are needed for the list.
  if (lastFinal && !lastChanges.empty()) {
    card.lastFinalHeading = "지난 확정(" + lastFinal->season + " · " + slashDateText(lastFinal->on) + ")과 지급 조건이 다른 BJ " +
                            std::to_string(lastChanges.size()) + "명";
    // Eight changes give six lines and "외 2명".
    for (std::size_t i = 0; i < lastChanges.size() && i < 6; ++i) card.lastFinalLines.push_back(lastChanges[i].name + " " + lastChanges[i].what);
    if (lastChanges.size() > 6) card.lastFinalMore = "외 " + std::to_string(lastChanges.size() - 6) + "명";
  }
  return card;
}

std::optional<WithholdingCard> withholdingCard(const SettlementResult& result) {
  const WithholdingSummary w = withholdingSummary(result);
  // With nobody to report, the card is left out rather than shown with zeros.
  if (w.people <= 0) return std::nullopt;
  WithholdingCard card;
  card.heading = "원천세 신고 " + std::to_string(w.people) + "곳";
  card.right = "원천징수 " + wonText(w.incomeTax + w.localTax);
  card.text = "소득세 " + wonText(w.incomeTax) + " + 지방소득세 " + wonText(w.localTax) + " · 지급액 " + wonText(w.paidKrw) +
              ". 지급한 달의 다음 달 10일까지 원천세를 신고 · 납부하고, 다음 달 말일까지 간이지급명세서를 내요. 받는 분별 금액은 대표용 최종 "
              "집계의 「원천세 신고용」 시트에 있어요.";
  return card;
}

PerformerChips performerChips(const ImportResult& import, const SettlementResult& result, const std::vector<std::string>& excluded, double unitKrw) {
  // Import order comes first, then rows and excluded names that are not listed yet. Adding the
  // excluded ones matters because someone found in neither the import nor the rows still needs a
  // chip to be put back.
  std::vector<std::string> names;
  for (const auto& p : import.performers) names.push_back(p.name);
  for (const auto& row : result.rows)
    if (!row.isUnassigned && !row.isRepresentative && std::find(names.begin(), names.end(), row.name) == names.end()) names.push_back(row.name);
  for (const auto& name : excluded)
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);

  PerformerChips out;
  // A single performer offers no choice, but once someone is excluded the chips are needed to undo
  // it.
  out.shown = names.size() >= 2 || !excluded.empty();
  // Counted over the chips and not taken from excluded.size(), so that it can be compared with
  // names.size() below.
  std::size_t excludedCount = 0;
  for (const auto& name : names) {
    const bool out_ = std::find(excluded.begin(), excluded.end(), name) != excluded.end();
    if (out_) ++excludedCount;
    out.chips.push_back({name, out_, name + (out_ ? " · 뺐어요. 누르면 다시 넣어요" : " · 누르면 계산에서 빼요")});
  }
  if (excludedCount == 0) out.heading = "전체 " + std::to_string(names.size()) + "명";
  else if (excludedCount == names.size()) out.heading = "모두 빠짐";
  else out.heading = std::to_string(names.size()) + "명 중 " + std::to_string(excludedCount) + "명 빼고 계산 중";

  // The test for more than zero matters when there are no names at all: both counts are then 0 and
  // would otherwise read as everyone excluded.
  if (excludedCount == names.size() && excludedCount > 0) {
    out.sentence = "고른 회차의 출연자가 모두 빠져 계산할 사람이 없어요. 한 명 이상 다시 넣어 주세요.";
  } else if (excludedCount > 0) {
    std::string list;
    std::int64_t won = 0;
    for (const auto& name : excluded) {
      list += (list.empty() ? "" : " · ") + name;
      // An excluded performer without a tally in the import stays in the list but adds nothing to
      // the sum.
      if (const PerformerTally* tally = import.excluded.find(name)) won += wonOfUnits(tally->units, unitKrw);
    }
    out.sentence = "이번 정산은 " + list + "(후원 " + wonText(won) +
                   ") 빼고 계산해요. 매출 · 지급 · 이체 목록 · 엑셀 어디에도 넣지 않고, 확인 항목에 「뺀 출연자」로 남겨요.";
  }
  return out;
}

std::optional<RoundChips> roundChips(const ImportResult& import, const std::optional<std::vector<std::string>>& selected) {
  // With fewer than two rounds there is nothing to choose between.
  if (import.rounds.size() < 2) return std::nullopt;
  RoundChips out;
  // No selection means all rounds. A selection naming all three of three still counts as a
  // selection and reads "3/3회차만 계산 중", and an empty one turns each chip off.
  out.all = !selected;
  std::size_t chosen = 0;
  for (const auto& round : import.rounds) {
    const bool on = !selected || std::find(selected->begin(), selected->end(), round) != selected->end();
    if (on) ++chosen;
    std::string text = round;
    // A round without a known date shows its name alone.
    if (const std::string* date = import.roundDates.find(round)) text += " · " + slashDateText(*date);
    out.chips.push_back({round, std::move(text), on});
  }
  const std::string n = std::to_string(import.rounds.size());
  out.heading = out.all ? "전체 " + n + "회차" : std::to_string(chosen) + "/" + n + "회차만 계산 중";
  return out;
}

}  // namespace moasem
