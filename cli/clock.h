#pragma once
// The few places the command line reads the clock; the core never does.
#include <string>

namespace moasem::cli {

std::string localDateToday();  // "YYYY-MM-DD"
std::string utcIsoTimeNow();   // "YYYY-MM-DDTHH:MM:SS.000Z"

}  // namespace moasem::cli
