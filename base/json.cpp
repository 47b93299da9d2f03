#include "base/json.h"

#include <cmath>

namespace moasem {
namespace {

// Nesting deeper than this is refused at parse time: writing such a value
// back out recurses once per level and would exhaust the stack.
constexpr std::size_t kMaxJsonDepth = 512;

bool nestsTooDeep(std::string_view text) {
  std::size_t depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonDepth) return true;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return false;
}

}  // namespace

Json parseJsonOrDiscard(std::string_view text) {
  if (nestsTooDeep(text)) return Json(Json::value_t::discarded);
  return Json::parse(text, nullptr, /*allow_exceptions=*/false);
}

std::string dumpJson(const Json& value) {
  return value.dump(-1, ' ', /*ensure_ascii=*/false, nlohmann::detail::error_handler_t::replace);
}

std::string dumpJsonPretty(const Json& value) {
  return value.dump(2, ' ', /*ensure_ascii=*/false, nlohmann::detail::error_handler_t::replace);
}

std::string formatShortestDouble(double value) {
  if (!std::isfinite(value)) return "0";
  if (value == 0) return "0";  // also -0
  char buffer[64];
  char* end = nlohmann::detail::to_chars(buffer, buffer + sizeof buffer, value);
  std::string text(buffer, end);
  // The writer marks integral values as doubles ("12.0"); people read "12".
  if (text.size() > 2 && text.ends_with(".0")) text.resize(text.size() - 2);
  return text;
}

}  // namespace moasem
