/*
 * Turns a name into a piece of a file name in one pass over its code points, dropping forbidden
 * ones and joining words with "_".
 */
#include "engine/common/safe_file_name.h"

#include <vector>

#include "engine/common/code_points.h"

namespace moasem {
namespace {

constexpr std::size_t kMaxLength = 36;

bool isForbidden(char32_t c) {
  switch (c) {
    case '\\':
    case '/':
    case ':':
    case '*':
    case '?':
    case '"':
    case '<':
    case '>':
    case '|': return true;
    default: return (c < 0x20 && !isWhiteSpaceCodePoint(c)) || c == 0x7F;
  }
}

}  // namespace

std::string safeFileNamePart(std::string_view name) {
  std::vector<char32_t> kept;
  bool pendingSpace = false;
  for (char32_t c : decodeCodePoints(name)) {
    if (isWhiteSpaceCodePoint(c)) {
      // Only notes the gap: the "_" is written when a kept character follows, so leading and
      // trailing blanks vanish and a run gives one.
      pendingSpace = !kept.empty();
      continue;
    }
    if (isForbidden(c)) continue;
    if (pendingSpace) kept.push_back('_');
    pendingSpace = false;
    kept.push_back(c);
  }
  // Cutting code points before encoding never splits a UTF-8 sequence.
  if (kept.size() > kMaxLength) kept.resize(kMaxLength);
  if (kept.empty()) return "미지정";
  return encodeCodePoints(kept);
}

}  // namespace moasem
