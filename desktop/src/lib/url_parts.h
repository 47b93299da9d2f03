#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace moasem {

// The scheme of an absolute URL, lower-cased ("https"), or nothing when the
// text does not start with a scheme followed by ":".
std::optional<std::string> urlScheme(std::string_view url);

// "https://host[:port]" of an http(s) URL, scheme and host lower-cased; nothing
// for other URLs or URLs without a host.
std::optional<std::string> urlOrigin(std::string_view url);

}  // namespace moasem
