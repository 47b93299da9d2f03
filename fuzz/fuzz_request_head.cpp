// The loopback server's reading of request heads, from bytes any local
// client (or a page of any site) can send: the head's end, the limits, the
// request line and fields, the Host rule and the asset name of the target.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "desktop/src/lib/request_path.h"
#include "desktop/src/serve/request_head.h"

namespace {

bool inside(std::string_view part, std::string_view whole) {
  return part.data() >= whole.data() && part.data() + part.size() <= whole.data() + whole.size();
}

void check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace moasem;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const HeadLimits limits;
  const int oversized = oversizedHeadStatus(text, limits);
  check(oversized == 0 || oversized == 414 || oversized == 431);
  const std::size_t length = headLength(text);
  check(length <= text.size());
  if (length == 0) return 0;
  const std::string_view head = text.substr(0, length);
  const HeadReading reading = readRequestHead(head, limits);
  if (reading.status != 0) {
    check(reading.status == 400 || reading.status == 414 || reading.status == 431 || reading.status == 505);
    return 0;
  }
  const RequestHead& request = reading.head;
  check(head.size() <= limits.maxHead && request.fields.size() <= limits.maxFields);
  check(request.version == "HTTP/1.1" || request.version == "HTTP/1.0");
  check(inside(request.method, head) && inside(request.target, head));
  for (unsigned char c : request.target) check(c > 0x20 && c != 0x7f);
  for (const auto& [name, value] : request.fields) {
    check(inside(name, head) && inside(value, head) && !name.empty());
    for (unsigned char c : value) check(c >= 0x20 || c == '\t');
  }
  bool duplicated = false;
  if (auto host = request.field("host", &duplicated)) {
    if (isLoopbackHost(*host, 8080)) {
      // Only the three loopback names with the port, in any case.
      std::string lower;
      for (char c : *host) lower += char(c >= 'A' && c <= 'Z' ? c + 32 : c);
      std::size_t colon = lower.rfind(':');
      check(colon != std::string::npos);
      std::string name = lower.substr(0, colon);
      check(name == "127.0.0.1" || name == "localhost" || name == "[::1]");
      check(std::stoi(lower.substr(colon + 1)) == 8080);
    }
  }
  std::string_view target = request.target.substr(0, request.target.find_first_of("?#"));
  if (auto name = assetNameForRequest(target)) {
    // Never a name that could climb out of the asset table.
    for (unsigned char c : *name) check(c >= 0x20 && c != 0x7f && c != '\\');
    std::string_view rest = *name;
    while (true) {
      std::size_t slash = rest.find('/');
      std::string_view segment = rest.substr(0, slash);
      check(!segment.empty() && segment != "." && segment != "..");
      if (slash == std::string_view::npos) break;
      rest.remove_prefix(slash + 1);
    }
  }
  return 0;
}
