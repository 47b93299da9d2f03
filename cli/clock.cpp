/*
 * Formats the current time as text, once as the machine's local date and once as a UTC timestamp.
 */
#include "cli/clock.h"

#include <ctime>

namespace moasem::cli {

std::string localDateToday() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // Ten characters and the terminating zero fit in 16.
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

std::string utcIsoTimeNow() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  // time_t is read here in whole seconds, so the milliseconds are the fixed text ".000".
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S.000Z", &utc);
  return text;
}

}  // namespace moasem::cli
