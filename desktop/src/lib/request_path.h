#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace moasem {

// The asset name a request path asks for: one trailing "/" dropped,
// percent-decoded, leading "/" dropped, "" becoming "index.html".
// Paths that could only be meant to leave the asset table give nothing:
// bad escapes, encoded "/" or "\", NUL and other control bytes, backslashes,
// and "." / ".." / empty segments.
std::optional<std::string> assetNameForRequest(std::string_view requestPath);

}  // namespace moasem
