/*
 * Builds the complete bytes of one HTTP answer, from status line to body, out of a request head
 * and the asset table. The head is parsed first, then Host, method, target and asset lookup are
 * checked in that order, and the first check that fails decides the status. Refusals and successes
 * alike announce Connection: close, so a connection carries one answer.
 */
#include "desktop/src/serve/http_response.h"

#include "desktop/src/lib/asset_server.h"
#include "desktop/src/serve/request_head.h"

namespace moasem {
namespace {

std::string_view reasonOf(int status) {
  switch (status) {
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 414: return "URI Too Long";
    case 421: return "Misdirected Request";
    case 431: return "Request Header Fields Too Large";
    case 503: return "Service Unavailable";
    case 505: return "HTTP Version Not Supported";
    default: return "Internal Server Error";
  }
}

// `extraHeaders` must hold whole lines, each with its own line end, because it is pasted straight
// before the Connection line. For 404 the body is "404 Not Found\n", so Content-Length is 14.
std::string plainAnswer(int status, std::string_view extraHeaders = {}) {
  std::string reason(reasonOf(status));
  std::string body = std::to_string(status) + " " + reason + "\n";
  return "HTTP/1.1 " + std::to_string(status) + " " + reason +
         "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " + std::to_string(body.size()) + "\r\nX-Content-Type-Options: nosniff\r\n" +
         std::string(extraHeaders) + "Connection: close\r\n\r\n" + body;
}

}  // namespace

std::string refusalResponse(int status) { return plainAnswer(status); }

std::string httpResponseFor(const AssetTable& table, const ContentPolicy& policy, std::string_view requestHead, int port) {
  HeadReading reading = readRequestHead(requestHead);
  if (reading.status) return plainAnswer(reading.status);
  const RequestHead& request = reading.head;
  bool duplicated = false;
  auto host = request.field("Host", &duplicated);
  if (!host || duplicated) return plainAnswer(400);
  if (!isLoopbackHost(*host, port)) return plainAnswer(421);

  bool head = request.method == "HEAD";
  if (request.method != "GET" && !head) return plainAnswer(405, "Allow: GET, HEAD\r\n");
  std::string_view target = request.target;
  // front() is defined here because readRequestHead refuses an empty target.
  if (target.front() != '/') return plainAnswer(400);
  // Without a query or fragment the search gives npos and the whole target stays; "/a.html?x=1"
  // becomes "/a.html".
  target = target.substr(0, target.find_first_of("?#"));

  AssetResponse asset = serveAsset(table, policy, target);
  if (!asset.found) return plainAnswer(404);
  std::string out = "HTTP/1.1 200 OK\r\nContent-Type: " + asset.mimeType + "\r\nContent-Length: " + std::to_string(asset.body.size()) +
                    "\r\nX-Content-Type-Options: nosniff\r\nCache-Control: no-cache\r\n";
  // Served over HTTP the pages may be framed by any site; none may.
  if (!asset.contentPolicy.empty()) out += "Content-Security-Policy: " + asset.contentPolicy + "; frame-ancestors 'none'\r\n";
  out += "Connection: close\r\n\r\n";
  // HEAD keeps the Content-Length of the body that GET would send.
  if (!head) out += asset.body;
  return out;
}

}  // namespace moasem
