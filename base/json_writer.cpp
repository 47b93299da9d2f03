#include "base/json_writer.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

namespace moasem {
namespace {

// Length of the well-formed UTF-8 sequence starting at p (2 to 4 bytes, p
// at a lead byte of 0x80 or more), or 0 when it is malformed (overlong,
// surrogate, past U+10FFFF, cut short).
std::size_t utf8SequenceLength(const unsigned char* p, const unsigned char* end) {
  const unsigned char lead = p[0];
  const auto continuation = [&](std::size_t k, unsigned char low, unsigned char high) { return p + k < end && p[k] >= low && p[k] <= high; };
  if (lead >= 0xC2 && lead <= 0xDF) return continuation(1, 0x80, 0xBF) ? 2 : 0;
  if (lead >= 0xE0 && lead <= 0xEF) {
    const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
    const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
    return continuation(1, low, high) && continuation(2, 0x80, 0xBF) ? 3 : 0;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
    const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
    return continuation(1, low, high) && continuation(2, 0x80, 0xBF) && continuation(3, 0x80, 0xBF) ? 4 : 0;
  }
  return 0;
}

// True for the bytes written as they are when they stand alone: printable
// ASCII other than the quote and the backslash.
constexpr bool plainAscii(unsigned char c) { return c >= 0x20 && c < 0x80 && c != '"' && c != '\\'; }

// What a text needs to be written as a JSON string.
enum class TextForm { plain, escaped, malformed };

// True when none of the eight bytes of `word` needs more than a copy:
// all below 0x80, none below 0x20, none a quote or a backslash.
bool plainWord(std::uint64_t word) {
  constexpr std::uint64_t ones = 0x0101010101010101ull;
  constexpr std::uint64_t highs = 0x8080808080808080ull;
  const auto hasZeroByte = [&](std::uint64_t x) { return ((x - ones) & ~x & highs) != 0; };
  if (word & highs) return false;
  if (((word - 0x20 * ones) & ~word & highs) != 0) return false;  // a byte below 0x20
  return !hasZeroByte(word ^ ('"' * ones)) && !hasZeroByte(word ^ ('\\' * ones));
}

TextForm formOf(std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  TextForm form = TextForm::plain;
  while (p < end) {
    if (end - p >= 8) {
      std::uint64_t word;
      std::memcpy(&word, p, 8);
      if (plainWord(word)) {
        p += 8;
        continue;
      }
    }
    const unsigned char c = *p;
    if (plainAscii(c)) {
      ++p;
    } else if (c < 0x80) {
      form = TextForm::escaped;
      ++p;
    } else if (c >= 0xE1 && c <= 0xEF && c != 0xED && end - p >= 3 && (p[1] & 0xC0) == 0x80 && (p[2] & 0xC0) == 0x80) {
      // Hangul and most other text: a three-byte sequence outside the
      // surrogates, checked without the general rules.
      p += 3;
    } else {
      const std::size_t length = utf8SequenceLength(p, end);
      if (length == 0) return TextForm::malformed;
      p += length;
    }
  }
  return form;
}

// One bit (the byte's top bit) per byte of `word` that needs more than a
// copy: 0x80 or more (UTF-8 to check), below 0x20, a quote or a backslash.
// The lowest bit set is exact: it is the first such byte.
std::uint64_t specialBytes(std::uint64_t word) {
  constexpr std::uint64_t ones = 0x0101010101010101ull;
  constexpr std::uint64_t highs = 0x8080808080808080ull;
  const auto zeroBytes = [&](std::uint64_t x) { return (x - ones) & ~x & highs; };
  return (word & highs) | ((word - 0x20 * ones) & ~word & highs) | zeroBytes(word ^ ('"' * ones)) | zeroBytes(word ^ ('\\' * ones));
}

std::size_t firstByte(std::uint64_t bits) { return static_cast<std::size_t>(std::countr_zero(bits)) / 8; }

// Writes `text` quoted at `out` (room for its size + 2 bytes) when it needs
// nothing but a copy (no byte to escape, well-formed UTF-8), checking and
// copying in the same pass, eight bytes at a time; answers the bytes
// written, or 0 when the text needs the general path (what was written then
// does not count). The text lands one byte after `out`, byte for byte, so a
// word may be stored again over bytes already written.
std::size_t copyPlainQuoted(std::string_view text, char* out) {
  const auto* begin = reinterpret_cast<const unsigned char*>(text.data());
  const auto* p = begin;
  const auto* end = p + text.size();
  char* at = out + 1;
  *out = '"';
  const auto dest = [&](const unsigned char* from) { return at + (from - p); };
  while (p < end) {
    if (end - p >= 8) {
      std::uint64_t word;
      std::memcpy(&word, p, 8);
      std::memcpy(at, &word, 8);
      const std::uint64_t special = specialBytes(word);
      if (!special) {
        p += 8, at += 8;
        continue;
      }
      const std::size_t plain = firstByte(special);
      p += plain, at += plain;
    } else if (text.size() >= 8) {
      // The last bytes: the text's last word, of which the first bytes were
      // looked at already.
      const auto rest = static_cast<std::size_t>(end - p);
      std::uint64_t word;
      std::memcpy(&word, end - 8, 8);
      std::memcpy(dest(end - 8), &word, 8);
      const std::uint64_t special = specialBytes(word) >> (8 * (8 - rest));
      if (!special) {
        at += rest, p = end;
        break;
      }
      const std::size_t plain = firstByte(special);
      p += plain, at += plain;
    } else if (end - p >= 4 && p == begin) {
      // A short text: its first and last four bytes as one word.
      std::uint32_t low, high;
      std::memcpy(&low, p, 4);
      std::memcpy(&high, end - 4, 4);
      if (!specialBytes(low | (std::uint64_t{high} << 32))) {
        std::memcpy(at, &low, 4);
        std::memcpy(dest(end - 4), &high, 4);
        at += end - p, p = end;
        break;
      }
    }
    const unsigned char c = *p;
    if (plainAscii(c)) {
      *at++ = static_cast<char>(c);
      ++p;
    } else if (c < 0x80) {
      return 0;
    } else if (c >= 0xE1 && c <= 0xEF && c != 0xED && end - p >= 3 && (p[1] & 0xC0) == 0x80 && (p[2] & 0xC0) == 0x80) {
      at[0] = static_cast<char>(c), at[1] = static_cast<char>(p[1]), at[2] = static_cast<char>(p[2]);
      at += 3;
      p += 3;
    } else {
      const std::size_t length = utf8SequenceLength(p, end);
      if (length == 0) return 0;
      std::memcpy(at, p, length);
      at += length;
      p += length;
    }
  }
  *at++ = '"';
  return static_cast<std::size_t>(at - out);
}

}  // namespace

JsonWriter::JsonWriter(Sink sink, std::size_t pieceSize)
    : buffer_(new char[std::max<std::size_t>(pieceSize, 32)]), capacity_(std::max<std::size_t>(pieceSize, 32)), sink_(std::move(sink)) {}

JsonWriter::~JsonWriter() {
  try {
    flush();
  } catch (...) {
    // A failing sink already reported itself through the last flush() a
    // caller made; a destructor must not throw.
  }
}

void JsonWriter::flush() { drain(); }

void JsonWriter::drain() {
  if (length_ == 0 || !sink_) return;
  const std::size_t count = length_;
  length_ = 0;
  sink_(std::string_view(buffer_.get(), count));
}

void JsonWriter::putLong(const char* bytes, std::size_t count) {
  while (count > 0) {
    if (length_ == capacity_) drain();
    const std::size_t part = std::min(count, capacity_ - length_);
    std::memcpy(buffer_.get() + length_, bytes, part);
    length_ += part;
    bytes += part;
    count -= part;
  }
}

JsonWriter& JsonWriter::beginObject() {
  separate();
  put('{');
  needComma_ = false;
  return *this;
}

JsonWriter& JsonWriter::endObject() {
  put('}');
  needComma_ = true;
  return *this;
}

JsonWriter& JsonWriter::beginArray() {
  separate();
  put('[');
  needComma_ = false;
  return *this;
}

JsonWriter& JsonWriter::endArray() {
  put(']');
  needComma_ = true;
  return *this;
}

// Through a sink, a member's name or a text value that needs only a copy
// goes into the piece in one step with the comma before it (and the colon
// after a name); answers false, having written nothing, when it cannot.
bool JsonWriter::quickText(std::string_view text, bool isKey) {
  if (target_) return false;
  const std::size_t room = text.size() + 4;
  if (capacity_ - length_ < room) drain();
  if (capacity_ - length_ < room) return false;
  char* at = buffer_.get() + length_;
  const std::size_t comma = needComma_ ? 1 : 0;
  *at = ',';
  const std::size_t written = copyPlainQuoted(text, at + comma);
  if (written == 0) return false;
  std::size_t total = comma + written;
  if (isKey) at[total++] = ':';
  length_ += total;
  needComma_ = !isKey;
  return true;
}

JsonWriter& JsonWriter::key(std::string_view name) {
  if (quickText(name, true)) return *this;
  separate();
  text(name);
  put(':');
  needComma_ = false;
  return *this;
}

JsonWriter& JsonWriter::value(std::string_view text) {
  if (quickText(text, false)) return *this;
  separate();
  this->text(text);
  return *this;
}

void JsonWriter::text(std::string_view text) {
  // Most texts need only a copy: checked while copied, straight into the
  // room they will take.
  const std::size_t room = text.size() + 2;
  if (target_) {
    const std::size_t at = target_->size();
    target_->resize(at + room);
    if (const std::size_t written = copyPlainQuoted(text, target_->data() + at)) {
      target_->resize(at + written);
      return;
    }
    target_->resize(at);
  } else {
    if (capacity_ - length_ < room) drain();
    if (capacity_ - length_ >= room) {
      if (const std::size_t written = copyPlainQuoted(text, buffer_.get() + length_)) {
        length_ += written;
        return;
      }
    }
  }
  textInGeneral(text);
}

void JsonWriter::textInGeneral(std::string_view text) {
  static const char* const kHex = "0123456789abcdef";
  switch (formOf(text)) {
    case TextForm::malformed: {
      const std::string replaced = dumpJson(Json(std::string(text)));
      put(replaced.data(), replaced.size());
      return;
    }
    case TextForm::plain:
      put('"');
      put(text.data(), text.size());
      put('"');
      return;
    case TextForm::escaped: break;
  }
  put('"');
  std::size_t plainFrom = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80 || plainAscii(c)) continue;
    put(text.data() + plainFrom, i - plainFrom);
    plainFrom = i + 1;
    char at[6];
    std::size_t written = 2;
    at[0] = '\\';
    switch (c) {
      case '"': at[1] = '"'; break;
      case '\\': at[1] = '\\'; break;
      case '\b': at[1] = 'b'; break;
      case '\t': at[1] = 't'; break;
      case '\n': at[1] = 'n'; break;
      case '\f': at[1] = 'f'; break;
      case '\r': at[1] = 'r'; break;
      default: at[1] = 'u', at[2] = '0', at[3] = '0', at[4] = kHex[c >> 4], at[5] = kHex[c & 0xF]; written = 6;
    }
    put(at, written);
  }
  put(text.data() + plainFrom, text.size() - plainFrom);
  put('"');
}

JsonWriter& JsonWriter::value(bool flag) {
  separate();
  if (flag) put("true", 4);
  else put("false", 5);
  return *this;
}

JsonWriter& JsonWriter::value(double number) {
  separate();
  if (!std::isfinite(number)) {
    put("null", 4);
    return *this;
  }
  char at[32];
  put(at, static_cast<std::size_t>(nlohmann::detail::to_chars(at, at + sizeof at, number) - at));
  return *this;
}

JsonWriter& JsonWriter::value(std::nullptr_t) {
  separate();
  put("null", 4);
  return *this;
}

JsonWriter& JsonWriter::value(const Json& tree) { return raw(dumpJson(tree)); }

JsonWriter& JsonWriter::raw(std::string_view json) {
  separate();
  put(json.data(), json.size());
  return *this;
}

JsonWriter& JsonWriter::integer(std::int64_t number) {
  if (!target_ && capacity_ - length_ >= 32) {
    // Straight into the piece, with the comma before it.
    char* at = buffer_.get() + length_;
    if (needComma_) *at++ = ',';
    at = std::to_chars(at, at + 24, number).ptr;
    length_ = static_cast<std::size_t>(at - buffer_.get());
    needComma_ = true;
    return *this;
  }
  separate();
  char at[24];
  put(at, static_cast<std::size_t>(std::to_chars(at, at + sizeof at, number).ptr - at));
  return *this;
}

JsonWriter& JsonWriter::unsignedInteger(std::uint64_t number) {
  separate();
  char at[24];
  put(at, static_cast<std::size_t>(std::to_chars(at, at + sizeof at, number).ptr - at));
  return *this;
}

}  // namespace moasem
