#include "engine/import/round_order.h"

#include <algorithm>
#include <optional>

#include "base/text.h"
#include "engine/import/import_text.h"

namespace moasem {

namespace {

// The first run of digits, as a value that orders like the number (long runs
// compare by length first, so nothing overflows).
std::optional<std::string> firstNumber(std::string_view label) {
  std::size_t i = 0;
  while (i < label.size() && !isAsciiDigit(label[i])) ++i;
  if (i == label.size()) return std::nullopt;
  std::size_t end = i;
  while (end < label.size() && isAsciiDigit(label[end])) ++end;
  while (i + 1 < end && label[i] == '0') ++i;
  return std::string(label.substr(i, end - i));
}

int rankOf(std::string_view label, const std::optional<std::string>& number) {
  if (label.empty()) return 2;
  return number ? 0 : 1;
}

}  // namespace

bool roundLess(std::string_view a, std::string_view b) {
  auto na = firstNumber(a), nb = firstNumber(b);
  int ra = rankOf(a, na), rb = rankOf(b, nb);
  if (ra != rb) return ra < rb;
  if (ra == 0 && *na != *nb) {
    if (na->size() != nb->size()) return na->size() < nb->size();
    return *na < *nb;
  }
  return collate(a, b) < 0;
}

void sortRounds(std::vector<std::string>& rounds) {
  std::stable_sort(rounds.begin(), rounds.end(), [](const std::string& a, const std::string& b) { return roundLess(a, b); });
}

}  // namespace moasem
