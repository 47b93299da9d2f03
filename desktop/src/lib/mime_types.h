#pragma once
#include <string_view>

namespace moasem {

// The Content-Type an asset is served with, chosen by its file extension.
std::string_view mimeTypeForPath(std::string_view path);

bool isHtmlPath(std::string_view path);

}  // namespace moasem
