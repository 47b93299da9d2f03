#include "base/native/cp949_decoder.h"

#include <iconv.h>

#include <array>
#include <atomic>
#include <bit>
#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>

#include "base/native/iconv_decoder.h"

namespace moasem {
namespace {

constexpr char kReplacement[] = "\xEF\xBF\xBD";

// What the converter does at a byte of 0x80 or more, given the byte after it:
// `used` bytes make the `size` UTF-8 bytes in `utf8`; used == 0 means an
// invalid sequence (U+FFFD, then decoding goes on after one byte).
// kConverterOnly marks the few sequences the converter takes in but cannot
// write out (A2 E8 in glibc): they read as unreadable pairs, as in browsers.
constexpr std::uint8_t kConverterOnly = 0xFF;

struct Step {
  char utf8[3] = {};
  std::uint8_t size = 0;
  std::uint8_t used = 0;
};

// The steps of one lead byte: [next byte], and `last` for a lead that ends
// the input.
struct LeadSteps {
  std::array<Step, 256> next;
  Step last;
};

// The converter on one short input: at most one character, as it is handled
// at the start of a longer input.
std::optional<Step> stepOf(iconv_t cd, const unsigned char* input, std::size_t length) {
  char in[2];
  std::memcpy(in, input, length);
  char out[8];
  char* inPtr = in;
  char* outPtr = out;
  std::size_t inLeft = length, outLeft = sizeof out;
  const std::size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  const int error = result == static_cast<std::size_t>(-1) ? errno : 0;
  if (error) iconv(cd, nullptr, nullptr, nullptr, nullptr);
  const auto used = static_cast<std::size_t>(inPtr - in);
  const auto size = static_cast<std::size_t>(outPtr - out);
  Step step;
  if (used == 0) {
    // Nothing taken: invalid (EILSEQ) or cut short (EINVAL); both read as
    // U+FFFD, and a cut-short sequence only happens at the end of the input.
    if (error != EILSEQ && error != EINVAL) return std::nullopt;
    if (error == EINVAL && length == 2) return std::nullopt;  // a longer sequence: not CP949 as known
    return step;
  }
  if (size == 0 && error == EILSEQ) {
    step.used = kConverterOnly;
    return step;
  }
  // One character of at most three UTF-8 bytes, from one or both bytes.
  if (size == 0 || size > 3) return std::nullopt;
  const auto lead = static_cast<unsigned char>(out[0]);
  const std::size_t expected = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : 3;
  if (expected != size) return std::nullopt;
  std::memcpy(step.utf8, out, size);
  step.size = static_cast<std::uint8_t>(size);
  step.used = static_cast<std::uint8_t>(used);
  return step;
}

// Filled one lead byte at a time, on first use: a file uses a few dozen of
// the 128, and asking the converter costs about a microsecond a sequence.
class Cp949Table {
 public:
  // Null when the converter is missing or ASCII does not stay ASCII.
  static Cp949Table* instance() {
    static const std::unique_ptr<Cp949Table> table = open();
    return table.get();
  }
  ~Cp949Table() { iconv_close(cd_); }
  Cp949Table(const Cp949Table&) = delete;
  Cp949Table& operator=(const Cp949Table&) = delete;

  const LeadSteps& lead(unsigned char c) {
    const std::size_t k = c - 0x80u;
    if (!ready_[k].load(std::memory_order_acquire)) fill(k);
    return leads_[k];
  }

 private:
  explicit Cp949Table(iconv_t cd) : cd_(cd) {}

  static std::unique_ptr<Cp949Table> open() {
    const iconv_t cd = iconv_open("UTF-8", "CP949");
    if (cd == reinterpret_cast<iconv_t>(-1)) return nullptr;
    std::unique_ptr<Cp949Table> table(new Cp949Table(cd));
    for (unsigned c = 0; c < 0x80; ++c) {
      const auto byte = static_cast<unsigned char>(c);
      auto step = stepOf(cd, &byte, 1);
      if (!step || step->used != 1 || step->size != 1 || static_cast<unsigned char>(step->utf8[0]) != byte) return nullptr;
    }
    return table;
  }

  void fill(std::size_t k) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (ready_[k].load(std::memory_order_relaxed)) return;
    LeadSteps& steps = leads_[k];
    unsigned char pair[2] = {static_cast<unsigned char>(0x80 + k), 0};
    // Anything the table cannot say is left to the converter.
    steps.last = stepOf(cd_, pair, 1).value_or(Step{{}, 0, kConverterOnly});
    for (unsigned next = 0; next < 0x100; ++next) {
      pair[1] = static_cast<unsigned char>(next);
      steps.next[next] = stepOf(cd_, pair, 2).value_or(Step{{}, 0, kConverterOnly});
    }
    ready_[k].store(true, std::memory_order_release);
  }

  iconv_t cd_;
  std::mutex mutex_;
  std::array<std::atomic<bool>, 128> ready_{};
  std::array<LeadSteps, 128> leads_{};
};

}  // namespace

std::string decodeCp949(ByteView bytes) {
  Cp949Table* table = Cp949Table::instance();
  if (!table) return decodeWithIconv(bytes, LegacyEncoding::Cp949);
  const unsigned char* in = bytes.data();
  const std::size_t n = bytes.size();
  // The steps of each lead byte met so far, looked up once per call.
  std::array<const LeadSteps*, 128> leads{};
  // Written in place: a pair grows by half at most, and only a stray byte
  // grows more (to U+FFFD), so the text is made room for as it goes.
  std::string text(n + n / 2 + 16, '\0');
  std::size_t used = 0;
  std::size_t i = 0;
  while (i < n) {
    // Room for 16 bytes a step: a stretch runs until it is used up.
    char* const start = text.data() + used;
    char* out = start;
    char* const stop = text.data() + text.size() - 16;
    while (i < n && out <= stop) {
      // ASCII eight bytes at a time: the word is copied whole, and only its
      // bytes before the first one of 0x80 or more count.
      if (i + 8 <= n) {
        std::uint64_t word;
        std::memcpy(&word, in + i, 8);
        std::memcpy(out, &word, 8);
        const std::uint64_t high = word & 0x8080808080808080ull;
        const std::size_t ascii = high ? static_cast<std::size_t>(std::countr_zero(high) / 8) : 8;
        out += ascii;
        i += ascii;
        if (ascii == 8) continue;
      } else if (in[i] < 0x80) {
        *out++ = static_cast<char>(in[i]);
        ++i;
        continue;
      }
      const unsigned char c = in[i];
      const LeadSteps*& known = leads[c - 0x80u];
      if (!known) known = &table->lead(c);
      const Step& step = i + 1 < n ? known->next[in[i + 1]] : known->last;
      if (step.used == 0 || step.used == kConverterOnly) {
        // As the browsers' decoder does: an unreadable pair is one U+FFFD, and
        // only an ASCII byte after the lead is read again on its own.
        std::memcpy(out, kReplacement, 3);
        out += 3;
        i += c >= 0x81 && c <= 0xFE && i + 1 < n && in[i + 1] >= 0x80 ? 2 : 1;
        continue;
      }
      std::memcpy(out, step.utf8, 3);  // the table holds three bytes; only `size` count
      out += step.size;
      i += step.used;
    }
    used += static_cast<std::size_t>(out - start);
    if (i < n) text.resize(text.size() * 2);
  }
  text.resize(used);
  return text;
}

}  // namespace moasem
