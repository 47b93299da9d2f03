/*
 * Tests the parsing of HTTP request heads in the steps a server needs: find where the head ends,
 * give up on one that grows too long, read its request line and fields, then check the Host value.
 * A status of 0 means there is nothing to refuse; other values are the HTTP status to answer with.
 */
#include <gtest/gtest.h>

#include <string>

#include "desktop/src/serve/request_head.h"

namespace moasem {
namespace {

// Three generated heads exceed the limits: a target of 9001 characters gives 414, while 101 fields
// or one value of 17000 bytes gives 431.
TEST(RequestHead, ReadsOrRefusesEachHead) {
  const std::string longTarget = "GET /" + std::string(9000, 'a') + " HTTP/1.1\r\nHost: h\r\n\r\n";
  const std::string manyFields = [] {
    std::string s = "GET / HTTP/1.1\r\n";
    for (int i = 0; i < 101; ++i) s += "X-" + std::to_string(i) + ": v\r\n";
    return s + "\r\n";
  }();
  const std::string bigField = "GET / HTTP/1.1\r\nCookie: " + std::string(17000, 'c') + "\r\n\r\n";
  struct Case {
    std::string head;
    int status;
  } cases[] = {
      {"GET /a?b HTTP/1.1\r\nHost: 127.0.0.1:1\r\nAccept:  */*  \r\n\r\n", 0},
      {"HEAD / HTTP/1.0\n\n", 0},
      {"GET / HTTP/1.1\r\n\r\n", 0},
      {"GET  / HTTP/1.1\r\n\r\n", 400},
      {"GET / HTTP/1.1 extra\r\n\r\n", 400},
      {"G(T / HTTP/1.1\r\n\r\n", 400},
      {"GET /a\x01 HTTP/1.1\r\n\r\n", 400},
      {"GET / FTP/1.1\r\n\r\n", 400},
      {"GET / HTTP/2\r\n\r\n", 505},
      {"GET / HTTP/1.1\r\nNo colon here\r\n\r\n", 400},
      {"GET / HTTP/1.1\r\n: empty name\r\n\r\n", 400},
      {"GET / HTTP/1.1\r\nBad Name: x\r\n\r\n", 400},
      {"GET / HTTP/1.1\r\nA: b\r\n continued\r\n\r\n", 400},
      {std::string("GET / HTTP/1.1\r\nA: b\0c\r\n\r\n", 26), 400},
      {"GET / HTTP/1.1\r\nA: b\rc\r\n\r\n", 400},
      {longTarget, 414},
      {manyFields, 431},
      {bigField, 431},
  };
  for (const auto& c : cases) {
    // Finding the end is separate from judging the content: malformed heads must be measured in
    // full too, including the one that ends with bare line feeds.
    ASSERT_EQ(headLength(c.head), c.head.size()) << c.head.substr(0, 60);
    EXPECT_EQ(readRequestHead(c.head).status, c.status) << c.head.substr(0, 60);
  }
  // Relies on the first row staying in place. Field names match in any letter case, blanks around
  // a value are trimmed, and an absent field is nullopt.
  HeadReading read = readRequestHead(cases[0].head);
  EXPECT_EQ(read.head.method, "GET");
  EXPECT_EQ(read.head.target, "/a?b");
  EXPECT_EQ(read.head.field("host"), "127.0.0.1:1");
  EXPECT_EQ(read.head.field("ACCEPT"), "*/*");
  EXPECT_EQ(read.head.field("Cookie"), std::nullopt);
}

TEST(RequestHead, KnowsWhenAHeadEndsOrHasGrownTooLong) {
  // Zero means the blank line that closes the head has not arrived yet.
  EXPECT_EQ(headLength("GET / HTTP/1.1\r\nHost: x\r\n"), 0u);
  // The request line is 14 characters and the two line ends add 4, giving 18; the body after them
  // is not counted.
  EXPECT_EQ(headLength("GET / HTTP/1.1\r\n\r\nbody"), 18u);
  EXPECT_EQ(headLength("\r\n"), 0u);
  // These heads are unfinished. Length in the request line gives 414, length in the fields gives
  // 431, and 0 means reading may go on.
  EXPECT_EQ(oversizedHeadStatus("GET /" + std::string(9000, 'a')), 414);
  EXPECT_EQ(oversizedHeadStatus("GET / HTTP/1.1\r\nCookie: " + std::string(17000, 'c')), 431);
  EXPECT_EQ(oversizedHeadStatus("GET / HTTP/1.1\r\nCookie: " + std::string(1000, 'c')), 0);
}

// The port is compared as a number, so "05173" matches 5173, but a sign or trailing text does not.
// Without a port, 80 is assumed. The whole name must match, so one that merely begins with
// localhost is refused, as is 127.0.0.2.
TEST(RequestHead, TakesOnlyLoopbackNamesOfTheServedPort) {
  struct Case {
    const char* host;
    int port;
    bool loopback;
  } cases[] = {
      {"127.0.0.1:5173", 5173, true},
      {"localhost:5173", 5173, true},
      {"[::1]:5173", 5173, true},
      {"LocalHost:5173", 5173, true},
      {"localhost", 80, true},
      {"localhost", 5173, false},
      {"localhost:", 5173, false},
      {"localhost:5174", 5173, false},
      {"localhost:05173", 5173, true},
      {"localhost:+5173", 5173, false},
      {"localhost:5173x", 5173, false},
      {"evil.example:5173", 5173, false},
      {"localhost.evil.example:5173", 5173, false},
      {"127.0.0.2:5173", 5173, false},
      {"[::1]", 80, true},
      {"[::2]:5173", 5173, false},
      {"", 5173, false},
      {"127.0.0.1:5173:5173", 5173, false},
      {"0x7f000001:5173", 5173, false},
      {"localhost:99999999", 5173, false},
  };
  for (const auto& c : cases) EXPECT_EQ(isLoopbackHost(c.host, c.port), c.loopback) << c.host;
}

}  // namespace
}  // namespace moasem
