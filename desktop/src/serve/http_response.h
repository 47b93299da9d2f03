#pragma once
#include <string>
#include <string_view>

#include "desktop/src/lib/asset_table.h"
#include "desktop/src/lib/content_policy.h"

namespace moasem {

// The whole HTTP/1.1 answer to one complete request head (request line and
// headers) sent to the server on 127.0.0.1:port: GET and HEAD of an asset
// path whose Host names this server on loopback; everything else refused
// (400 malformed or no Host, 421 a Host of another name or port, 405 another
// method, 414/431 a head over the limits, 505 another HTTP version).
std::string httpResponseFor(const AssetTable& table, const ContentPolicy& policy, std::string_view requestHead, int port);

// A short plain-text answer with that status, closing the connection.
std::string refusalResponse(int status);

}  // namespace moasem
