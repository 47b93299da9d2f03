#pragma once
// The head of one HTTP/1.x request (request line and header fields), read
// from untrusted bytes: every limit is checked before anything is kept, and
// the result only views the text it was read from.
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace moasem {

struct HeadLimits {
  std::size_t maxRequestLine = 8 * 1024;  // longer: 414 URI Too Long
  std::size_t maxHead = 16 * 1024;        // the whole head, blank line included; longer: 431
  std::size_t maxFields = 100;            // more header fields: 431
};

struct RequestHead {
  std::string_view method;
  std::string_view target;
  std::string_view version;                                           // "HTTP/1.0" or "HTTP/1.1"
  std::vector<std::pair<std::string_view, std::string_view>> fields;  // name as sent, value trimmed

  // The value of the one field of that name (any case); nullopt when absent.
  // A name sent twice answers `duplicated` true.
  std::optional<std::string_view> field(std::string_view name, bool* duplicated = nullptr) const;
};

struct HeadReading {
  int status = 0;  // 0: the head was read; otherwise the status to refuse it with
  RequestHead head;
};

// Where the head ends in what has arrived so far: the length up to and
// including the blank line ("\r\n\r\n", or "\n\n" from lenient clients), or
// 0 while it is incomplete.
std::size_t headLength(std::string_view received);

// The status for bytes that grew past the limits before the head was
// complete (or were sent to a closed reader): 414 while the request line is
// still running, 431 otherwise; 0 while within the limits.
int oversizedHeadStatus(std::string_view received, const HeadLimits& limits = {});

// Reads a complete head (headLength(text) == text.size()). Refusals: 400 for
// anything malformed (control bytes, a field without a name or colon,
// folded lines, a request line not of three parts), 414 and 431 for the
// limits, 505 for a version other than HTTP/1.0 and HTTP/1.1.
HeadReading readRequestHead(std::string_view text, const HeadLimits& limits = {});

// The Host value names this server on loopback: 127.0.0.1, localhost or
// [::1] (any case), with the served port (which may only be left out when it
// is 80). Anything else could be a page of another site reaching the server
// through a name rebound to 127.0.0.1.
bool isLoopbackHost(std::string_view host, int port);

}  // namespace moasem
