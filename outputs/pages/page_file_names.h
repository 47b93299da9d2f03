#pragma once
// File names of a statement page saved on its own.

#include <string>
#include <string_view>

namespace moasem {

// "{safe name}_정산서.html" (confirmation page) and "{safe name}_BJ정산서.html".
std::string sharePageFileName(std::string_view recipientName);
std::string bjPageFileName(std::string_view broadcasterName);

inline constexpr std::string_view kPageMimeType = "text/html";

}  // namespace moasem
