#pragma once
// Dropping the lines a file shares with files read before it: the same file
// chosen twice, or a file saved mid-broadcast next to the full one.

#include <optional>
#include <string>
#include <vector>

#include "engine/import/file_reading.h"

namespace moasem {

struct OverlapInput {
  const ReadFile* file = nullptr;
  std::string roundMarker;  // the name's 회차/화 marker, "" when none
};

struct OverlapOutcome {
  std::vector<bool> keep;  // per data row
  std::int64_t keptRows = 0;
  std::optional<FileDuplicates> duplicates;
};

// `files` in name order; outcomes in the same order.
std::vector<OverlapOutcome> removeOverlaps(const std::vector<OverlapInput>& files);

}  // namespace moasem
