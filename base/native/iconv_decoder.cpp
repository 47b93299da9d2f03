/*
 * Turns text in a legacy encoding into UTF-8 by running iconv over the input until it is used up.
 * Each call opens its own converter, and the loop advances a read position and the count `used` of
 * finished output bytes. iconv stops for a full buffer, an invalid sequence or a cut-off one, and
 * errno decides whether the loop grows, skips or ends.
 */
#include "base/native/iconv_decoder.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

namespace moasem {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

const char* iconvName(LegacyEncoding encoding) {
  switch (encoding) {
    case LegacyEncoding::Utf16Le: return "UTF-16LE";
    case LegacyEncoding::Utf16Be: return "UTF-16BE";
    case LegacyEncoding::Cp949: return "CP949";
  }
  return "CP949";
}

// Bytes to skip past an invalid sequence: UTF-16 stays aligned to its units.
std::size_t unitSize(LegacyEncoding encoding) { return encoding == LegacyEncoding::Cp949 ? 1 : 2; }

class Converter {
 public:
  // A throw here means the destructor does not run, so iconv_close never sees the failed handle.
  explicit Converter(const char* from) : handle_(iconv_open("UTF-8", from)) {
    if (handle_ == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error(std::string("no text converter for ") + from);
  }
  ~Converter() { iconv_close(handle_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  iconv_t get() const { return handle_; }

 private:
  iconv_t handle_;
};

}  // namespace

std::string decodeWithIconv(ByteView bytes, LegacyEncoding encoding) {
  Converter converter(iconvName(encoding));
  std::string out;
  // CP949 and UTF-16 grow by at most half to UTF-8 (2 → 3 bytes).
  out.resize(bytes.size() + bytes.size() / 2 + 16);
  std::size_t used = 0;

  char* in = const_cast<char*>(reinterpret_cast<const char*>(bytes.data()));
  std::size_t inLeft = bytes.size();
  while (inLeft > 0) {
    char* outPtr = out.data() + used;
    std::size_t outLeft = out.size() - used;
    const std::size_t result = iconv(converter.get(), &in, &inLeft, &outPtr, &outLeft);
    used = static_cast<std::size_t>(outPtr - out.data());
    if (result != static_cast<std::size_t>(-1)) break;
    // iconv has already moved `in` and `inLeft` past what it converted, so the next round resumes
    // there with a larger buffer.
    if (errno == E2BIG) {
      out.resize(out.size() * 2);
      continue;
    }
    if (out.size() - used < kReplacement.size()) out.resize(out.size() * 2);
    // Overwrites three bytes in place; the string's length stays the same, and `used` alone marks
    // the end of the text.
    out.replace(used, kReplacement.size(), kReplacement);
    used += kReplacement.size();
    if (errno == EILSEQ) {
      // Capped at what is left, so that `inLeft` cannot wrap below zero.
      const std::size_t skip = std::min(unitSize(encoding), inLeft);
      in += skip;
      inLeft -= skip;
      iconv(converter.get(), nullptr, nullptr, nullptr, nullptr);  // reset shift state
    } else {
      break;  // EINVAL: the input ends inside a sequence
    }
  }
  out.resize(used);
  return out;
}

}  // namespace moasem
