#pragma once
#include <string_view>

namespace moasem {

// Whether a URL may be handed to the system's default handler: http:, https:,
// mailto: and tel: only, and no control characters or spaces anywhere.
bool isExternalUrlAllowed(std::string_view url);

}  // namespace moasem
