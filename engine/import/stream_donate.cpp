/*
 * Sorts the lines of a mixed-platform donation export into categories and settles which platform
 * the table stands for. streamDonateMixOf feeds each row to addStreamDonateLine, which resolves
 * the code cell through streamDonateCode and books the amount in the slot that categoryMix picks.
 * detectStreamDonatePlatform weighs the finished totals, and streamDonatePlatformInUse lets a
 * settled platform override that answer. The category strings tie these steps together, so a new
 * one has to be added to each of them.
 */
#include "engine/import/stream_donate.h"

#include <algorithm>
#include <cstdlib>

#include "base/text.h"
#include "engine/import/import_text.h"

namespace moasem {

// Headers are compared exactly, with no trimming, and may stand in any order.
bool isStreamDonateTable(const std::vector<std::string>& headers) {
  bool sign = false, account = false;
  for (const auto& h : headers) {
    if (h == "부호") sign = true;
    if (h == "후원자계정") account = true;
  }
  return sign && account;
}

// Matching ignores ASCII case and surrounding blanks. The "youtube" code and unknown codes keep
// the cell's own spelling as their label; an unknown code still gets a usable result, category
// "other" with unit 1.
StreamDonateCode streamDonateCode(std::string_view cell) {
  std::string written = trim(cell);
  std::string code = asciiLower(written);
  if (code == "pandalive") return {"panda", "팬더티비", 100};
  if (code == "toonation") return {"youtube", "투네이션", 1};
  if (code == "funnation") return {"youtube", "펀네이션", 1};
  if (code == "streamdonate") return {"youtube", "스트림도네이트", 1};
  if (code == "youtube") return {"youtube", written, 1};
  if (code == "direct") return {"account", "계좌후원", 1};
  if (code == "chzzk") return {"chzzk", "치지직", 1};
  if (code == "flextv") return {"other", "FlexTV", 1};
  if (code == "dallalive") return {"other", "달라라이브", 1};
  return {"other", written, 1};
}

std::string_view streamDonateCategoryLabel(std::string_view category) {
  if (category == "panda") return "팬더티비";
  if (category == "youtube") return "유튜브 웹후원";
  if (category == "account") return "계좌후원";
  if (category == "chzzk") return "치지직";
  return "다른 플랫폼";
}

// An unknown category lands in `other`, so there is always a slot to return. The reference points
// into `mix` and lives only as long as it does.
StreamDonateCategoryMix& categoryMix(StreamDonateMix& mix, std::string_view category) {
  if (category == "panda") return mix.panda;
  if (category == "youtube") return mix.youtube;
  if (category == "account") return mix.account;
  if (category == "chzzk") return mix.chzzk;
  return mix.other;
}

const StreamDonateCategoryMix& categoryMix(const StreamDonateMix& mix, std::string_view category) {
  // Casting const away is harmless here: the other overload only selects a member, and the result
  // is const again on return.
  return categoryMix(const_cast<StreamDonateMix&>(mix), category);
}

void addStreamDonateLine(StreamDonateMix& mix, std::string_view codeCell, std::string_view amountCell, bool negative) {
  auto won = readCellInteger(amountCell);
  // The amount cell must itself be positive; the direction comes from `negative` alone. A
  // cancelled line still adds a row: 5000 followed by a cancelled 5000 leaves rows 2 and won 0.
  if (!won || *won <= 0) return;
  StreamDonateCode code = streamDonateCode(codeCell);
  auto& slot = categoryMix(mix, code.category);
  slot.rows += 1;
  slot.won += negative ? -*won : *won;
  // Codes are listed once each, as typed, so "Foo" and "foo" are two entries. A blank code counts
  // in the slot but is not listed.
  if (code.category == "other") {
    std::string written = trim(codeCell);
    if (!written.empty() && std::find(mix.otherCodes.begin(), mix.otherCodes.end(), written) == mix.otherCodes.end())
      mix.otherCodes.push_back(written);
  }
}

void addStreamDonateMix(StreamDonateMix& into, const StreamDonateMix& mix) {
  for (auto category : kStreamDonateCategories) {
    categoryMix(into, category).rows += categoryMix(mix, category).rows;
    categoryMix(into, category).won += categoryMix(mix, category).won;
  }
  for (const auto& code : mix.otherCodes)
    if (std::find(into.otherCodes.begin(), into.otherCodes.end(), code) == into.otherCodes.end()) into.otherCodes.push_back(code);
}

int signColumnOf(const std::vector<std::string>& headers) {
  for (std::size_t i = 0; i < headers.size(); ++i)
    if (headers[i] == "부호") return static_cast<int>(i);
  return -1;
}

bool isCancelledSign(std::string_view cell) { return trimView(cell) == "-"; }

StreamDonateMix streamDonateMixOf(const std::vector<std::string>& headers, const std::vector<CsvRowView>& rows, const ColumnLayout& layout) {
  StreamDonateMix mix;
  // Without an amount column no line could count, so the mix stays empty.
  if (layout.amount < 0) return mix;
  int sign = signColumnOf(headers);
  // A missing column (-1) or a row too short reads as an empty cell. With no sign column, every
  // line therefore counts as not cancelled.
  auto cell = [](const CsvRowView& row, int i) -> std::string_view {
    return i >= 0 && static_cast<std::size_t>(i) < row.size() ? row[static_cast<std::size_t>(i)] : std::string_view{};
  };
  for (const auto& row : rows) addStreamDonateLine(mix, cell(row, layout.source), cell(row, layout.amount), isCancelledSign(cell(row, sign)));
  return mix;
}

std::optional<std::string> detectStreamDonatePlatform(const StreamDonateMix& mix) {
  std::optional<std::string> answer;
  // Sizes are compared without their sign, since cancellations can push a total below zero. A tie
  // goes to panda, and account money plays no part in this comparison.
  if (mix.panda.rows > 0 && std::llabs(mix.panda.won) >= std::llabs(mix.youtube.won)) answer = "panda";
  else if (mix.youtube.rows > 0 || mix.account.rows > 0) answer = "youtube";
  else if (mix.panda.rows > 0) answer = "panda";
  if (mix.chzzk.rows == 0) return answer;
  if (!answer) return "chzzk";
  // chzzk has to beat the first answer outright, and here youtube is credited with account money
  // too. With youtube 30000, account 20000 and chzzk 45000, the answer stays youtube because 45000
  // is below 50000.
  std::int64_t answerWon = *answer == "panda" ? std::llabs(mix.panda.won) : std::llabs(mix.youtube.won + mix.account.won);
  if (std::llabs(mix.chzzk.won) > answerWon) return "chzzk";
  return answer;
}

std::optional<std::string> streamDonatePlatformInUse(std::string_view seasonPlatform, const std::optional<std::string>& detected) {
  // Any other season value, an empty one included, falls back to the detected platform, which may
  // itself be none.
  if (seasonPlatform == "panda" || seasonPlatform == "youtube" || seasonPlatform == "chzzk") return std::string(seasonPlatform);
  return detected;
}

bool categoryBelongsTo(std::string_view category, std::string_view platform) {
  if (platform == "youtube") return category == "youtube" || category == "account";
  return category == platform;
}

}  // namespace moasem
