#pragma once
#include <string_view>

namespace moasem {

// Name of the script message handler the page posts IPC messages to
// (window.webkit.messageHandlers.<name>, on WebKitGTK and WKWebView alike).
inline constexpr std::string_view kIpcHandlerName = "moasem";

// Injected at document start into every top-level page: defines the global
// IPC object window.__MOASEM_IPC__ and the external-link click listener.
std::string_view pageBridgeScript();

}  // namespace moasem
