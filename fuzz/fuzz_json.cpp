// Any text through the JSON reader and both writers, without crash or throw;
// below the depth limit the reader builds what nlohmann's own parser builds.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "base/json.h"
#include "base/services.h"

namespace {

// How deep arrays and objects nest in the text (strings skipped).
std::size_t deepestNesting(std::string_view text) {
  std::size_t depth = 0, deepest = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return deepest;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  moasem::installPlatformServices();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const moasem::Json value = moasem::parseJsonOrDiscard(text);
  if (value.is_discarded()) return 0;
  const std::string compact = moasem::dumpJson(value);
  moasem::dumpJsonPretty(value);
  // What the writer wrote is JSON again.
  if (moasem::parseJsonOrDiscard(compact).is_discarded()) std::abort();
  const moasem::Json plain = moasem::Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!plain.is_discarded() && deepestNesting(text) <= 512 && moasem::dumpJson(plain) != compact) {
    std::fprintf(stderr, "the reader built another value than nlohmann's parser:\n%s\n%s\n", compact.c_str(), moasem::dumpJson(plain).c_str());
    std::abort();
  }
  if (value.is_number_float()) moasem::formatShortestDouble(value.get<double>());
  return 0;
}
