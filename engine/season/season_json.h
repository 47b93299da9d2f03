#pragma once
// Stored forms of the season records. Reading is tolerant: malformed entries
// are dropped, defaults fill the gaps and unknown fields are dropped. Writing
// keeps a fixed field order and leaves absent optional fields out.

#include <optional>
#include <string_view>

#include "base/json.h"
#include "engine/season/season_types.h"

namespace moasem {

// An entry needs a finite `amount` (truncated) and a text `on`; `keyed` only
// when true, `returned` only when text, `account` only when text of at most
// 200 characters.
std::optional<PaidMark> paidMarkFromJson(const Json& value);
Json paidMarkToJson(const PaidMark& mark);
// paid-marks key → recipient key → mark; values that are not objects dropped.
PaidMarks paidMarksFromJson(const Json& value);
Json paidMarksToJson(const PaidMarks& marks);

// An entry needs one of the four reasons and a text `on`.
std::optional<HoldMark> holdMarkFromJson(const Json& value);
Json holdMarkToJson(const HoldMark& hold);
HoldMarks holdMarksFromJson(const Json& value);
Json holdMarksToJson(const HoldMarks& holds);

// A final's company summary: every figure must be a finite number.
std::optional<FinalSummary> finalSummaryFromJson(const Json* value);
Json finalSummaryToJson(const FinalSummary& summary);

// `key` is the paid-marks key the final is stored under: it names the season
// when the entry's own `season` is blank.
std::optional<SeasonFinal> seasonFinalFromJson(std::string_view key, const Json& value);
Json seasonFinalToJson(const SeasonFinal& final);
SeasonFinals seasonFinalsFromJson(const Json& value);
Json seasonFinalsToJson(const SeasonFinals& finals);

struct BaselineReading {
  // The baseline of a state written by an older format version (its config
  // and rules are read the same way as the state's own).
  bool legacy = false;
};

// Needs an object with a text `on` and an object `config`; `rules` not an
// object reads empty.
std::optional<Baseline> baselineFromJson(const Json& value, BaselineReading reading = {});
Json baselineToJson(const Baseline& baseline);

}  // namespace moasem
