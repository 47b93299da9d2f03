#pragma once
#include "cli/args.h"

namespace moasem::cli {

// Refuses option values that cannot be right (an unknown platform, a date
// that is no calendar day, an empty output name) with a UserError, before any
// file is read.
void checkOptionValues(const Args& args);

bool isCalendarDate(const std::string& text);  // "YYYY-MM-DD" naming a real day

}  // namespace moasem::cli
