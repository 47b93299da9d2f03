#include <gtest/gtest.h>

#include "desktop/src/serve/http_response.h"
#include "desktop/tests/desktop_test_support.h"

namespace moasem {
namespace {
using testing::TestAssets;

TEST(HttpResponse, ServesAssetsWithTypeAndPolicy) {
  TestAssets assets({{"/index.html", "<p>start</p>", {"'sha256-i'"}}, {"/tools.html", "tools"}, {"/app.js", "x()"}},
                    {"'sha256-g'"});
  ContentPolicy policy = {{"script-src", {"'self'"}}};
  struct Case {
    const char* request;
    const char* statusLine;
    std::vector<std::string> contains;
    std::vector<std::string> lacks;
  } cases[] = {
      {"GET /tools?tab=1 HTTP/1.1\r\nHost: x\r\n\r\n", "HTTP/1.1 200 OK",
       {"Content-Type: text/html; charset=utf-8\r\n", "Content-Security-Policy: script-src 'self' 'sha256-g'\r\n",
        "\r\n\r\ntools"},
       {}},
      {"GET / HTTP/1.1\r\n\r\n", "HTTP/1.1 200 OK",
       {"Content-Security-Policy: script-src 'self' 'sha256-g' 'sha256-i'\r\n", "Content-Length: 12\r\n"}, {}},
      {"GET /app.js HTTP/1.0\r\n\r\n", "HTTP/1.1 200 OK",
       {"Content-Type: text/javascript; charset=utf-8\r\n", "\r\n\r\nx()"}, {"Content-Security-Policy"}},
      {"HEAD /app.js HTTP/1.1\r\n\r\n", "HTTP/1.1 200 OK", {"Content-Length: 3\r\n"}, {"x()"}},
      {"GET /..%2f..%2fetc%2fpasswd HTTP/1.1\r\n\r\n", "HTTP/1.1 404 Not Found", {}, {"start"}},
      {"GET /a%00b HTTP/1.1\r\n\r\n", "HTTP/1.1 404 Not Found", {}, {"start"}},
      {"POST / HTTP/1.1\r\n\r\n", "HTTP/1.1 405 Method Not Allowed", {"Allow: GET, HEAD\r\n"}, {}},
      {"GET http://evil/ HTTP/1.1\r\n\r\n", "HTTP/1.1 400 Bad Request", {}, {}},
      {"garbage\r\n\r\n", "HTTP/1.1 400 Bad Request", {}, {}},
      {"GET /\r\n\r\n", "HTTP/1.1 400 Bad Request", {}, {}},
  };
  for (const auto& c : cases) {
    std::string response = httpResponseFor(assets.table(), policy, c.request);
    EXPECT_EQ(response.substr(0, response.find("\r\n")), c.statusLine) << c.request;
    for (const auto& text : c.contains) EXPECT_NE(response.find(text), std::string::npos) << c.request << " " << text;
    for (const auto& text : c.lacks) EXPECT_EQ(response.find(text), std::string::npos) << c.request << " " << text;
  }
}

}  // namespace
}  // namespace moasem
