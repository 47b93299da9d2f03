#pragma once
// The one stylesheet every statement page embeds.

#include <string_view>

namespace moasem {

extern const std::string_view kShareCss;

}  // namespace moasem
