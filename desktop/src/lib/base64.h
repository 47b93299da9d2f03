#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace moasem {

// Standard alphabet with padding, as used by the IPC channel and by
// content-security-policy hash sources.
std::string encodeBase64(std::string_view bytes);
// Returns nothing for text that is not padded standard Base64.
std::optional<std::string> decodeBase64(std::string_view text);

}  // namespace moasem
