#pragma once
// What a donation file's name says: the round it holds, the date it was
// exported, the season it belongs to.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace moasem {

struct FileNameDate {
  int year = 0;
  int month = 0;
  int day = 0;
  std::optional<int> hour;
  std::optional<int> minute;
  std::string tag;  // what the name says after the date
};

// The last 8-, 10- or 12-digit stamp "20YYMMDD[HH[MM]]" that is a plausible date.
std::optional<FileNameDate> dateInFileName(std::string_view name);

// "{n}회차" or "{n}화" written in the name.
std::optional<std::string> roundMarkerOfName(std::string_view name);

// Round labels of the chosen files, in choice order: the name's marker; with
// several files also a label from the name's date (repeats numbered in name
// order), else "파일 {i}". A single file without a marker has no round.
std::vector<std::optional<std::string>> roundLabelsOfFiles(const std::vector<std::string>& names);

// The season a new file suggests, e.g. "정산_20260301.csv" → "2026년 3월 시즌".
std::string seasonNameFromFileName(std::string_view name);

// File names in name order (NFC, Korean collation with numbers; ties by
// position). Returns positions into `names`.
std::vector<std::size_t> nameOrder(const std::vector<std::string>& names);

}  // namespace moasem
