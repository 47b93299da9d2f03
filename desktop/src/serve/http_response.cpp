#include "desktop/src/serve/http_response.h"

#include "desktop/src/lib/asset_server.h"

namespace moasem {
namespace {
std::string plainAnswer(int status, std::string_view reason, std::string_view extraHeaders = {}) {
  std::string body = std::to_string(status) + " " + std::string(reason) + "\n";
  return "HTTP/1.1 " + std::to_string(status) + " " + std::string(reason) +
         "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\n" + std::string(extraHeaders) + "Connection: close\r\n\r\n" + body;
}
}  // namespace

std::string httpResponseFor(const AssetTable& table, const ContentPolicy& policy, std::string_view requestHead) {
  std::string_view line = requestHead.substr(0, requestHead.find("\r\n"));
  std::size_t firstSpace = line.find(' ');
  std::size_t secondSpace = firstSpace == std::string_view::npos ? firstSpace : line.find(' ', firstSpace + 1);
  if (secondSpace == std::string_view::npos || line.substr(secondSpace + 1).rfind("HTTP/1.", 0) != 0)
    return plainAnswer(400, "Bad Request");
  std::string_view method = line.substr(0, firstSpace);
  std::string_view target = line.substr(firstSpace + 1, secondSpace - firstSpace - 1);
  bool head = method == "HEAD";
  if (method != "GET" && !head) return plainAnswer(405, "Method Not Allowed", "Allow: GET, HEAD\r\n");
  if (target.empty() || target.front() != '/') return plainAnswer(400, "Bad Request");
  target = target.substr(0, target.find_first_of("?#"));

  AssetResponse asset = serveAsset(table, policy, target);
  if (!asset.found) return plainAnswer(404, "Not Found");
  std::string out = "HTTP/1.1 200 OK\r\nContent-Type: " + asset.mimeType +
                    "\r\nContent-Length: " + std::to_string(asset.body.size()) +
                    "\r\nX-Content-Type-Options: nosniff\r\nCache-Control: no-cache\r\n";
  if (!asset.contentPolicy.empty()) out += "Content-Security-Policy: " + asset.contentPolicy + "\r\n";
  out += "Connection: close\r\n\r\n";
  if (!head) out += asset.body;
  return out;
}

}  // namespace moasem
