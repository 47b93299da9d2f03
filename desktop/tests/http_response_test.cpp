/*
 * Feeds raw request heads to httpResponseFor and checks the response text, with no socket
 * involved. One list of cases covers served files, methods, malformed requests and the Host rule.
 * Each case names the exact status line, texts that must appear and texts that must not.
 */
#include <gtest/gtest.h>

#include "desktop/src/serve/http_response.h"
#include "desktop/tests/desktop_test_support.h"

namespace moasem {
namespace {
using testing::TestAssets;

TEST(HttpResponse, ServesAssetsWithTypeAndPolicy) {
  // The start page has a digest of its own and the table a global one, so the header shows which
  // policy went out: "/" lists both, "/tools" only the global one and "/app.js" neither.
  TestAssets assets({{"/index.html", "<p>start</p>", {"'sha256-i'"}}, {"/tools.html", "tools"}, {"/app.js", "x()"}}, {"'sha256-g'"});
  // frame-ancestors is absent here, so its presence in the expected headers shows that the HTTP
  // layer adds it.
  ContentPolicy policy = {{"script-src", {"'self'"}}};
  struct Case {
    const char* request;
    const char* statusLine;
    std::vector<std::string> contains;
    // "start" is the start page's text: listing it for a refused request shows that the request
    // did not end in the start page. For HEAD the body is listed, while its length of 3 is still
    // announced.
    std::vector<std::string> lacks;
  } cases[] = {
      {"GET /tools?tab=1 HTTP/1.1\r\nHost: 127.0.0.1:8080\r\n\r\n",
       "HTTP/1.1 200 OK",
       {"Content-Type: text/html; charset=utf-8\r\n", "Content-Security-Policy: script-src 'self' 'sha256-g'; frame-ancestors 'none'\r\n",
        "\r\n\r\ntools"},
       {}},
      {"GET / HTTP/1.1\r\nHost: 127.0.0.1:8080\r\n\r\n",
       "HTTP/1.1 200 OK",
       {"Content-Security-Policy: script-src 'self' 'sha256-g' 'sha256-i'; frame-ancestors 'none'\r\n", "Content-Length: 12\r\n"},
       {}},
      {"GET /app.js HTTP/1.0\r\nhost: localhost:8080\r\n\r\n",
       "HTTP/1.1 200 OK",
       // A script carries the base policy, for a worker started from it.
       {"Content-Type: text/javascript; charset=utf-8\r\n", "Content-Security-Policy: script-src 'self'; frame-ancestors 'none'\r\n", "\r\n\r\nx()"},
       {"sha256-g"}},
      {"HEAD /app.js HTTP/1.1\r\nHost: 127.0.0.1:8080\r\n\r\n", "HTTP/1.1 200 OK", {"Content-Length: 3\r\n"}, {"x()"}},
      {"GET /..%2f..%2fetc%2fpasswd HTTP/1.1\r\nHost: 127.0.0.1:8080\r\n\r\n", "HTTP/1.1 404 Not Found", {}, {"start"}},
      {"GET /a%00b HTTP/1.1\r\nHost: 127.0.0.1:8080\r\n\r\n", "HTTP/1.1 404 Not Found", {}, {"start"}},
      {"POST / HTTP/1.1\r\nHost: 127.0.0.1:8080\r\n\r\n", "HTTP/1.1 405 Method Not Allowed", {"Allow: GET, HEAD\r\n"}, {}},
      {"GET http://evil/ HTTP/1.1\r\nHost: 127.0.0.1:8080\r\n\r\n", "HTTP/1.1 400 Bad Request", {}, {}},
      {"garbage\r\n\r\n", "HTTP/1.1 400 Bad Request", {}, {}},
      {"GET /\r\n\r\n", "HTTP/1.1 400 Bad Request", {}, {}},
      // The Host must name this server on loopback, once.
      {"GET / HTTP/1.1\r\n\r\n", "HTTP/1.1 400 Bad Request", {}, {"start"}},
      {"GET / HTTP/1.1\r\nHost: 127.0.0.1:8080\r\nHost: evil.example\r\n\r\n", "HTTP/1.1 400 Bad Request", {}, {"start"}},
      {"GET / HTTP/1.1\r\nHost: evil.example:8080\r\n\r\n", "HTTP/1.1 421 Misdirected Request", {}, {"start"}},
      {"GET / HTTP/1.1\r\nHost: 127.0.0.1.evil.example:8080\r\n\r\n", "HTTP/1.1 421 Misdirected Request", {}, {"start"}},
      {"GET / HTTP/1.1\r\nHost: 127.0.0.1:8081\r\n\r\n", "HTTP/1.1 421 Misdirected Request", {}, {"start"}},
      {"GET / HTTP/1.1\r\nHost: [::1]:8080\r\n\r\n", "HTTP/1.1 200 OK", {"start"}, {}},
      {"GET / HTTP/1.1\r\nHost: LOCALHOST:8080\r\n\r\n", "HTTP/1.1 200 OK", {"start"}, {}},
      {"GET / HTTP/2.0\r\nHost: 127.0.0.1:8080\r\n\r\n", "HTTP/1.1 505 HTTP Version Not Supported", {}, {}},
      {"GET / HTTP/1.1\r\nHost: 127.0.0.1:8080\r\n folded\r\n\r\n", "HTTP/1.1 400 Bad Request", {}, {}},
  };
  for (const auto& c : cases) {
    std::string response = httpResponseFor(assets.table(), policy, c.request, 8080);
    // The whole first line is compared, so the version counts too: the HTTP/1.0 request is also
    // answered with HTTP/1.1.
    EXPECT_EQ(response.substr(0, response.find("\r\n")), c.statusLine) << c.request;
    // Expected texts that begin with an empty line, such as "\r\n\r\ntools", pin the start of the
    // body.
    for (const auto& text : c.contains) EXPECT_NE(response.find(text), std::string::npos) << c.request << " " << text;
    for (const auto& text : c.lacks) EXPECT_EQ(response.find(text), std::string::npos) << c.request << " " << text;
  }
}

}  // namespace
}  // namespace moasem
