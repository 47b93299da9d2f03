#pragma once
// The bytes of a file the user picked, streamed to the page as the response
// to "/__picked/{path, percent-encoded}" on the app scheme, so that a picked
// file reaches the page (and the engine's worker) as bytes, never as Base64
// inside a JSON message. Only paths picked in a dialog of this run are served.
#include <optional>
#include <string_view>

#include "desktop/src/lib/asset_server.h"
#include "desktop/src/lib/picked_paths.h"

namespace moasem {

inline constexpr std::string_view kPickedFilePrefix = "/__picked/";

// None for a request path outside the prefix. A path not picked, or a file
// that cannot be read, answers 404 with the Korean sentence as its text.
std::optional<AssetResponse> pickedFileResponse(const PickedPaths& picked, std::string_view requestPath);

}  // namespace moasem
