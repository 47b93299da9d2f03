/*
 * Splits a request head into views of its method, target, version and fields, and checks its form
 * on the way. A reader calls headLength and oversizedHeadStatus on growing input, then
 * readRequestHead on the complete head, and looks up the result with field and isLoopbackHost.
 * Nothing is copied, so the text must outlive the RequestHead. Parsing stops at the first
 * violation, and its status is the one reported.
 */
#include "desktop/src/serve/request_head.h"

#include <string>

namespace moasem {
namespace {

bool isTokenChar(unsigned char c) {
  if (c >= '0' && c <= '9') return true;
  // Setting bit 0x20 turns capitals into small letters, and no other byte is moved into that
  // range.
  if ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') return true;
  return std::string_view("!#$%&'*+-.^_`|~").find(char(c)) != std::string_view::npos;
}

bool isToken(std::string_view text) {
  if (text.empty()) return false;
  for (unsigned char c : text)
    if (!isTokenChar(c)) return false;
  return true;
}

// Field values may hold visible bytes, spaces, tabs and bytes above 0x7f.
bool isFieldValue(std::string_view text) {
  for (unsigned char c : text)
    if ((c < 0x20 && c != '\t') || c == 0x7f) return false;
  return true;
}

bool isTargetText(std::string_view text) {
  for (unsigned char c : text)
    if (c <= 0x20 || c == 0x7f) return false;
  return true;
}

std::string_view trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

bool sameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

// The next line without its line end; `rest` moves past it.
std::string_view nextLine(std::string_view& rest) {
  // Without a line end the whole rest is the line and `rest` becomes empty.
  std::size_t end = rest.find('\n');
  std::string_view line = rest.substr(0, end);
  rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

}  // namespace

std::optional<std::string_view> RequestHead::field(std::string_view name, bool* duplicated) const {
  std::optional<std::string_view> found;
  if (duplicated) *duplicated = false;
  for (const auto& [key, value] : fields) {
    if (!sameLetters(key, name)) continue;
    // The first value is kept. A caller for whom a repeated field matters must pass `duplicated`
    // and test it.
    if (found && duplicated) *duplicated = true;
    if (!found) found = value;
  }
  return found;
}

std::size_t headLength(std::string_view received) {
  // The first empty line ends the head, whichever line end it uses.
  for (std::size_t at = received.find('\n'); at != std::string_view::npos; at = received.find('\n', at + 1)) {
    // "GET / HTTP/1.1\r\n\r\n" has its first '\n' at 15; 16 and 17 hold "\r\n", so the length is
    // 18.
    std::size_t next = at + 1;
    if (next < received.size() && received[next] == '\n') return next + 1;
    if (next + 1 < received.size() && received[next] == '\r' && received[next + 1] == '\n') return next + 2;
  }
  return 0;
}

int oversizedHeadStatus(std::string_view received, const HeadLimits& limits) {
  std::size_t lineEnd = received.find('\n');
  // While no line end has arrived, everything received counts as request line. Afterwards the
  // bytes before '\n' count, a '\r' included; exactly the maximum still passes.
  if (lineEnd == std::string_view::npos ? received.size() > limits.maxRequestLine : lineEnd > limits.maxRequestLine) return 414;
  if (received.size() > limits.maxHead) return 431;
  return 0;
}

HeadReading readRequestHead(std::string_view text, const HeadLimits& limits) {
  HeadReading out;
  if (int status = oversizedHeadStatus(text, limits)) {
    out.status = status;
    return out;
  }
  std::string_view rest = text;
  std::string_view line = nextLine(rest);
  std::size_t firstSpace = line.find(' ');
  // npos is passed on as it is: npos + 1 would wrap to 0 and search from the start again.
  std::size_t secondSpace = firstSpace == std::string_view::npos ? firstSpace : line.find(' ', firstSpace + 1);
  // Exactly two spaces are allowed, so a doubled space or a space in the target is refused.
  if (secondSpace == std::string_view::npos || line.find(' ', secondSpace + 1) != std::string_view::npos) {
    out.status = 400;
    return out;
  }
  RequestHead& head = out.head;
  head.method = line.substr(0, firstSpace);
  head.target = line.substr(firstSpace + 1, secondSpace - firstSpace - 1);
  head.version = line.substr(secondSpace + 1);
  // A version without the "HTTP/" prefix is malformed (400); one with it but another number gets
  // 505 below.
  if (!isToken(head.method) || head.target.empty() || !isTargetText(head.target) || head.version.substr(0, 5) != "HTTP/") {
    out.status = 400;
    return out;
  }
  if (head.version != "HTTP/1.1" && head.version != "HTTP/1.0") {
    out.status = 505;
    return out;
  }
  while (true) {
    line = nextLine(rest);
    // nextLine also gives an empty line once the text is used up, so the loop ends even without a
    // blank line.
    if (line.empty()) break;
    if (line.front() == ' ' || line.front() == '\t') {  // obsolete folding
      out.status = 400;
      return out;
    }
    std::size_t colon = line.find(':');
    if (colon == std::string_view::npos || !isToken(line.substr(0, colon))) {
      out.status = 400;
      return out;
    }
    std::string_view value = trim(line.substr(colon + 1));
    if (!isFieldValue(value)) {
      out.status = 400;
      return out;
    }
    // Tested before adding: with a maximum of 100, the 101st field is refused.
    if (head.fields.size() == limits.maxFields) {
      out.status = 431;
      return out;
    }
    head.fields.emplace_back(line.substr(0, colon), value);
  }
  if (!rest.empty()) out.status = 400;  // bytes after the blank line: not one head
  return out;
}

bool isLoopbackHost(std::string_view host, int port) {
  std::string_view name = host;
  std::optional<std::string_view> portText;
  std::size_t colon = host.rfind(':');
  // A ']' after the last colon means that the colon is part of an IPv6 address. "[::1]" therefore
  // stays whole, while "[::1]:8080" splits into "[::1]" and "8080".
  if (colon != std::string_view::npos && host.find(']', colon) == std::string_view::npos) {
    name = host.substr(0, colon);
    portText = host.substr(colon + 1);
  }
  if (!sameLetters(name, "127.0.0.1") && !sameLetters(name, "localhost") && name != "[::1]") return false;
  if (!portText) return port == 80;
  // Five digits give at most 99999, so the sum below cannot overflow an int.
  if (portText->empty() || portText->size() > 5) return false;
  int value = 0;
  for (char c : *portText) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return value == port;
}

}  // namespace moasem
