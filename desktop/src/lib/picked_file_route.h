#pragma once
// The bytes of a file the user picked, streamed to the page as the response
// to "/__picked/{path, percent-encoded}" on the app scheme, so that a picked
// file reaches the page (and the engine's worker) as bytes, never as Base64
// inside a JSON message. Only paths picked in a dialog of this run are served.
#include <optional>
#include <string>
#include <string_view>

#include "desktop/src/lib/asset_server.h"
#include "desktop/src/lib/picked_paths.h"

namespace moasem {

inline constexpr std::string_view kPickedFilePrefix = "/__picked/";

// None for a request path outside the prefix. A path not picked, or a file
// that cannot be read, answers 404 with the Korean sentence as its text.
std::optional<AssetResponse> pickedFileResponse(const PickedPaths& picked, std::string_view requestPath);

// A save the other way: the body of a PUT to "/__save/{path, percent-
// encoded}" is written as the whole file, so a large file (the export ZIP)
// leaves the page as the request's body, never as Base64 inside a JSON
// message built on the page's thread. Only paths picked in a dialog of this
// run are written.
inline constexpr std::string_view kSaveFilePrefix = "/__save/";

struct SaveTarget {
  std::string path;                      // where the body goes, when allowed
  std::optional<AssetResponse> refusal;  // else the answer: 404 with the Korean sentence
};

// None for a request path outside the prefix.
std::optional<SaveTarget> saveTargetOf(const PickedPaths& picked, std::string_view requestPath);

// Writes `body` as the whole file: 200 with no body, or 404 with the Korean sentence.
AssetResponse writeSavedFile(const std::string& path, std::string_view body);

}  // namespace moasem
