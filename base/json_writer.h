#pragma once
// JSON written as it is produced, with no tree built first: the compact form
// dumpJson gives, byte for byte (UTF-8 as is, control characters as \b \t \n
// \f \r or lower-case \u00xx, shortest round-trip doubles with ".0" on whole
// values and "null" for non-finite ones, invalid UTF-8 replaced by U+FFFD).
//
// The writer checks nothing about nesting: callers pair begin/end and give a
// key before each member value.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/json.h"

namespace moasem {

class JsonWriter {
 public:
  using Sink = std::function<void(std::string_view)>;

  // Appends to `out` as it goes: `out` holds everything written so far.
  explicit JsonWriter(std::string& out) : target_(&out) {}
  // Hands the text to `sink` in pieces of at most `pieceSize` bytes; the
  // last piece goes out on flush() or the writer's end.
  explicit JsonWriter(Sink sink, std::size_t pieceSize = 1 << 16);
  ~JsonWriter();
  JsonWriter(const JsonWriter&) = delete;
  JsonWriter& operator=(const JsonWriter&) = delete;

  JsonWriter& beginObject();
  JsonWriter& endObject();
  JsonWriter& beginArray();
  JsonWriter& endArray();
  JsonWriter& key(std::string_view name);

  JsonWriter& value(std::string_view text);
  JsonWriter& value(const std::string& text) { return value(std::string_view(text)); }
  JsonWriter& value(const char* text) { return value(std::string_view(text)); }
  JsonWriter& value(bool flag);
  JsonWriter& value(double number);
  JsonWriter& value(std::nullptr_t);
  JsonWriter& value(const Json& tree);  // a small value that already exists as a tree
  template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
  JsonWriter& value(T number) {
    if constexpr (std::is_signed_v<T>) return integer(static_cast<std::int64_t>(number));
    else return unsignedInteger(static_cast<std::uint64_t>(number));
  }
  JsonWriter& value(const std::vector<std::string>& texts) {
    beginArray();
    for (const auto& text : texts) value(text);
    return endArray();
  }
  template <class T>
  JsonWriter& value(const std::optional<T>& maybe) {
    return maybe ? value(*maybe) : value(nullptr);
  }

  // key(name) then value(v).
  template <class T>
  JsonWriter& member(std::string_view name, const T& v) {
    key(name);
    return value(v);
  }

  // Text already in JSON form, written as one value.
  JsonWriter& raw(std::string_view json);

  void flush();

 private:
  JsonWriter& integer(std::int64_t number);
  JsonWriter& unsignedInteger(std::uint64_t number);
  void text(std::string_view text);
  void textInGeneral(std::string_view text);
  bool quickText(std::string_view text, bool isKey);  // escapes, malformed UTF-8, texts past the buffer
  void separate() {
    if (needComma_) put(',');
    needComma_ = true;
  }
  void put(char c) {
    if (target_) {
      target_->push_back(c);
      return;
    }
    if (length_ == capacity_) drain();
    buffer_[length_++] = c;
  }
  void put(const char* bytes, std::size_t count) {
    if (target_) {
      target_->append(bytes, count);
      return;
    }
    // Short pieces (keys, numbers, most names) copied here: a call to the
    // general copy costs more than they do, above all in WebAssembly.
    if (count <= 16 && capacity_ - length_ >= 16) {
      char* at = buffer_.get() + length_;
      for (std::size_t i = 0; i < count; ++i) at[i] = bytes[i];
      length_ += count;
      return;
    }
    putLong(bytes, count);
  }
  void putLong(const char* bytes, std::size_t count);
  void drain();

  std::string* target_ = nullptr;  // the text appended to, when not a sink
  std::unique_ptr<char[]> buffer_;
  std::size_t length_ = 0;
  std::size_t capacity_ = 0;
  Sink sink_;
  bool needComma_ = false;
};

// A list as a JSON array, each item written by `write(writer, item)`.
template <class List, class F>
void writeJsonArray(JsonWriter& w, const List& items, F write) {
  w.beginArray();
  for (const auto& item : items) write(w, item);
  w.endArray();
}

// An insertion-ordered map as a JSON object, each value written by
// `write(writer, value)`.
template <class Map, class F>
void writeJsonObject(JsonWriter& w, const Map& map, F write) {
  w.beginObject();
  for (const auto& [k, v] : map) {
    w.key(k);
    write(w, v);
  }
  w.endObject();
}

// What a writer function writes, as text (for callers that want a string).
template <class F>
std::string jsonText(F write) {
  std::string out;
  {
    JsonWriter w(out);
    write(w);
  }
  return out;
}

}  // namespace moasem
