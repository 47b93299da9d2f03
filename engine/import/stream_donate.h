#pragma once
// 스트림 도네이트 exports: one workbook mixing several platforms, told apart
// by the lower-case code of the 플랫폼 column.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/csv.h"
#include "engine/import/column_roles.h"
#include "engine/import/import_types.h"

namespace moasem {

struct StreamDonateCode {
  std::string category;     // "panda", "youtube", "account", "chzzk", "other"
  std::string sourceLabel;  // written into the row's source
  std::int64_t unitKrw = 1;
};

// Headers hold both 부호 and 후원자계정.
bool isStreamDonateTable(const std::vector<std::string>& headers);
StreamDonateCode streamDonateCode(std::string_view code);
// "팬더티비", "유튜브 웹후원", "계좌후원", "치지직", "다른 플랫폼".
std::string_view streamDonateCategoryLabel(std::string_view category);

StreamDonateCategoryMix& categoryMix(StreamDonateMix& mix, std::string_view category);
const StreamDonateCategoryMix& categoryMix(const StreamDonateMix& mix, std::string_view category);
inline constexpr std::string_view kStreamDonateCategories[] = {"panda", "youtube", "account", "chzzk", "other"};

// Adds one line; lines whose amount is not a positive integer are not counted.
void addStreamDonateLine(StreamDonateMix& mix, std::string_view codeCell, std::string_view amountCell, bool negative);
void addStreamDonateMix(StreamDonateMix& into, const StreamDonateMix& mix);

// The table's mix: code from the source column, won from the amount column,
// sign from 부호.
StreamDonateMix streamDonateMixOf(const std::vector<std::string>& headers, const std::vector<CsvRowView>& rows, const ColumnLayout& layout);

std::optional<std::string> detectStreamDonatePlatform(const StreamDonateMix& mix);

// The settled platform when it is panda, youtube or chzzk, else the detected one.
std::optional<std::string> streamDonatePlatformInUse(std::string_view seasonPlatform, const std::optional<std::string>& detected);

// panda takes panda; chzzk takes chzzk; youtube takes youtube and account.
bool categoryBelongsTo(std::string_view category, std::string_view platform);

// The position of the 부호 column, or -1.
int signColumnOf(const std::vector<std::string>& headers);
bool isCancelledSign(std::string_view cell);

}  // namespace moasem
