#pragma once
// The sentences the import card and the season checks show about the files.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/import/import_types.h"

namespace moasem {

// Lines for one file of the import card: rows read, the summary-sheet check,
// overlap with other files, the stream-donate mix, a missing donor id.
// `seasonPlatform` is the enabled season platform or ""; `unitKrw` is the
// won of one donation unit as the screen shows amounts (the overlap's amount
// cells are units, except in a stream-donate table, whose cells are won).
std::vector<std::string> importedFileMessages(const MergedImport& merged, std::size_t fileIndex, std::string_view seasonPlatform, double unitKrw);

// The sentence of a file some of whose rows another file (or itself, picked
// twice) already holds; empty without duplicates.
std::string duplicateMessage(const MergedImport& merged, const ImportedFile& file, double unitKrw);

// One line per pair of files (in date order) whose name dates lie more than
// 30 days apart.
std::vector<std::string> fileDateGapMessages(const std::vector<std::string>& fileNames);

// An ownerless donation that looks like an account transfer nobody matched.
bool looksLikeUnmatchedAccountTransfer(const UnassignedDonation& donation);
inline constexpr std::string_view kUnmatchedAccountTransferNote =
    "BJ를 못 찾은 계좌 입금 같아요. 통장에서 이 시각 · 금액으로 보낸 분을 확인해 주세요";

// Season-check lines about skipped lines.
std::string invalidAmountLinesMessage(std::int64_t lines);
std::string notUnitLinesMessage(std::int64_t lines);

// The notice after a stream-donate file switched the workspace's platform;
// `fromLabel` empty when no platform was set before.
std::string streamDonatePlatformSwitchNotice(std::string_view toLabel, std::string_view fromLabel);

}  // namespace moasem
