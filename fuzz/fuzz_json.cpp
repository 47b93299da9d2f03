// Any text through the JSON reader and both writers, without crash or throw.
#include <cstdint>
#include <cstdlib>

#include "base/json.h"
#include "base/services.h"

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
  if (value.is_number_float()) moasem::formatShortestDouble(value.get<double>());
  return 0;
}
