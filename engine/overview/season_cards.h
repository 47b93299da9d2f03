#pragma once
// The season cards of the overview: the baseline card, the season
// confirmation, the withholding reminder, and the performer and round chips'
// sentences.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/import/import_types.h"
#include "engine/payout/payout_types.h"
#include "engine/season/season_types.h"

namespace moasem {

struct BaselineCard {
  std::string text;
  bool canSet = false;     // "지금 조건을 기준으로"
  bool canClear = false;   // "기준 지우기"
  bool canRevert = false;  // "기준 조건으로 되돌리기"
};

// `same` and `delta` as the season records tell them (none without a baseline).
BaselineCard baselineCard(const Baseline* baseline, bool same, const BaselineDelta* delta, bool canSeeProfit);

struct ConfirmationCard {
  bool confirmed = false;
  std::string right;          // "{M/D} 확정 · 이체 {won}"
  std::string text;           // what the card says now
  std::string justConfirmed;  // what it says right after confirming, while nothing changed
  std::string confirmLabel;   // "이 시즌 확정", "지금 값으로 다시 확정", or empty
  std::string clearQuestion;  // asked before "확정 지우기" (confirmed only)
  std::string lastFinalHeading;
  std::vector<std::string> lastFinalLines;  // the first six broadcasters whose conditions differ
  std::string lastFinalMore;                // "외 {n}명"
};

// `changedPlaces`: recipients whose transfer differs from the current final.
// `lastFinal` and `lastChanges` (the change log against it) only matter while
// not confirmed. `deviceWord` is "이 PC" or "이 브라우저".
ConfirmationCard confirmationCard(const SettlementResult& result, const std::string& seasonLabel, const SeasonFinal* current,
                                  std::size_t changedPlaces, const SeasonFinal* lastFinal, const std::vector<ChangeLogEntry>& lastChanges,
                                  const std::string& deviceWord);

struct WithholdingCard {
  std::string heading;  // "원천세 신고 {n}곳"
  std::string right;    // "원천징수 {won}"
  std::string text;
};
std::optional<WithholdingCard> withholdingCard(const SettlementResult& result);

struct PerformerChip {
  std::string name;
  bool excluded = false;
  std::string tooltip;
};

struct PerformerChips {
  std::string heading;  // "전체 {n}명", "모두 빠짐", "{n}명 중 {k}명 빼고 계산 중"
  std::vector<PerformerChip> chips;
  std::string sentence;  // with exclusions
  bool shown = false;
};

// `performers`: the import's performers; `excluded`: the working exclusions
// with their tallies (the import's `excluded`).
PerformerChips performerChips(const ImportResult& import, const SettlementResult& result, const std::vector<std::string>& excluded, double unitKrw);

struct RoundChip {
  std::string round;
  std::string text;  // its label plus " · {M/D}" from the round date
  bool selected = false;
};

struct RoundChips {
  std::string heading;  // "전체 {n}회차" or "{k}/{n}회차만 계산 중"
  std::vector<RoundChip> chips;
  bool all = true;
};

// Shown from two rounds on; none below.
std::optional<RoundChips> roundChips(const ImportResult& import, const std::optional<std::vector<std::string>>& selected);

}  // namespace moasem
