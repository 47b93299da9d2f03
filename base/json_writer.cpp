#include "base/json_writer.h"

#include <charconv>
#include <cmath>

namespace moasem {
namespace {

// Length of the well-formed UTF-8 sequence starting at text[i] (1 to 4), or
// 0 when it is malformed (overlong, surrogate, past U+10FFFF, cut short).
std::size_t utf8SequenceLength(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  const auto continuation = [&](std::size_t k, unsigned char low, unsigned char high) {
    return k < text.size() && byte(k) >= low && byte(k) <= high;
  };
  if (lead >= 0xC2 && lead <= 0xDF) return continuation(i + 1, 0x80, 0xBF) ? 2 : 0;
  if (lead >= 0xE0 && lead <= 0xEF) {
    const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
    const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
    return continuation(i + 1, low, high) && continuation(i + 2, 0x80, 0xBF) ? 3 : 0;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
    const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
    return continuation(i + 1, low, high) && continuation(i + 2, 0x80, 0xBF) && continuation(i + 3, 0x80, 0xBF) ? 4
                                                                                                               : 0;
  }
  return 0;
}

// Appends `text` as a JSON string; false (nothing appended) when the text is
// not well-formed UTF-8.
bool appendEscaped(std::string& out, std::string_view text) {
  static const char* const kHex = "0123456789abcdef";
  const std::size_t start = out.size();
  out.push_back('"');
  std::size_t i = 0;
  std::size_t plainFrom = 0;
  while (i < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      const std::size_t length = utf8SequenceLength(text, i);
      if (length == 0) {
        out.resize(start);
        return false;
      }
      i += length;
      continue;
    }
    if (c >= 0x20 && c != '"' && c != '\\') {
      ++i;
      continue;
    }
    out.append(text.data() + plainFrom, i - plainFrom);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\f': out += "\\f"; break;
      case '\r': out += "\\r"; break;
      default:
        out += "\\u00";
        out.push_back(kHex[c >> 4]);
        out.push_back(kHex[c & 0xF]);
    }
    plainFrom = ++i;
  }
  out.append(text.data() + plainFrom, text.size() - plainFrom);
  out.push_back('"');
  return true;
}

}  // namespace

JsonWriter::JsonWriter(Sink sink, std::size_t pieceSize)
    : out_(&buffer_), sink_(std::move(sink)), pieceSize_(pieceSize) {
  buffer_.reserve(pieceSize_ + 4096);
}

JsonWriter::~JsonWriter() {
  if (sink_ && !buffer_.empty()) {
    try {
      flush();
    } catch (...) {
      // A failing sink already reported itself through the last flush() a
      // caller made; a destructor must not throw.
    }
  }
}

void JsonWriter::flush() {
  if (!sink_ || buffer_.empty()) return;
  sink_(buffer_);
  buffer_.clear();
}

JsonWriter& JsonWriter::beginObject() {
  separate();
  out_->push_back('{');
  needComma_ = false;
  return *this;
}

JsonWriter& JsonWriter::endObject() {
  out_->push_back('}');
  needComma_ = true;
  written();
  return *this;
}

JsonWriter& JsonWriter::beginArray() {
  separate();
  out_->push_back('[');
  needComma_ = false;
  return *this;
}

JsonWriter& JsonWriter::endArray() {
  out_->push_back(']');
  needComma_ = true;
  written();
  return *this;
}

JsonWriter& JsonWriter::key(std::string_view name) {
  value(name);
  out_->push_back(':');
  needComma_ = false;
  return *this;
}

JsonWriter& JsonWriter::value(std::string_view text) {
  separate();
  if (!appendEscaped(*out_, text)) *out_ += dumpJson(Json(std::string(text)));
  written();
  return *this;
}

JsonWriter& JsonWriter::value(bool flag) {
  separate();
  *out_ += flag ? "true" : "false";
  return *this;
}

JsonWriter& JsonWriter::value(double number) {
  separate();
  if (!std::isfinite(number)) {
    *out_ += "null";
    return *this;
  }
  char buffer[64];
  char* end = nlohmann::detail::to_chars(buffer, buffer + sizeof buffer, number);
  out_->append(buffer, end);
  return *this;
}

JsonWriter& JsonWriter::value(std::nullptr_t) {
  separate();
  *out_ += "null";
  return *this;
}

JsonWriter& JsonWriter::value(const Json& tree) { return raw(dumpJson(tree)); }

JsonWriter& JsonWriter::raw(std::string_view json) {
  separate();
  out_->append(json);
  written();
  return *this;
}

JsonWriter& JsonWriter::integer(std::int64_t number) {
  separate();
  char buffer[24];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
  out_->append(buffer, result.ptr);
  return *this;
}

JsonWriter& JsonWriter::unsignedInteger(std::uint64_t number) {
  separate();
  char buffer[24];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
  out_->append(buffer, result.ptr);
  return *this;
}

}  // namespace moasem
