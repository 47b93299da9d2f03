/*
 * Implements the text services on ICU, with legacy decoding handed to the iconv-based functions.
 * Normalising and lower-casing go from UTF-8 to ICU's UTF-16 string and back, while comparison and
 * grapheme breaking read the UTF-8 directly. The normalisers and the collator are created on first
 * use and shared by later calls. ICU reports failure through a status value, which check() turns
 * into an exception.
 */
#include "base/native/icu_text_services.h"

#include <unicode/brkiter.h>
#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/unistr.h>
#include <unicode/utext.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <stdexcept>
#include <string>

#include "base/native/cp949_decoder.h"
#include "base/native/iconv_decoder.h"

namespace moasem {
namespace {

// ICU lengths are int32_t, so a text must stay below 2 GiB. Malformed UTF-8 turns into U+FFFD
// here.
icu::UnicodeString fromUtf8(std::string_view text) {
  return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string toUtf8(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

// U_FAILURE holds for errors only: ICU's warnings, such as falling back to default locale data,
// pass.
void check(UErrorCode status, const char* what) {
  if (U_FAILURE(status)) throw std::runtime_error(std::string(what) + ": " + u_errorName(status));
}

// The first call fetches both instances, whichever is asked for. If a fetch throws, its static
// stays unset and the next call tries again.
const icu::Normalizer2& normalizer(bool compatibility) {
  // ICU owns these instances; they live for the whole process.
  static const icu::Normalizer2* nfkcInstance = [] {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* n = icu::Normalizer2::getNFKCInstance(status);
    check(status, "NFKC normaliser");
    return n;
  }();
  static const icu::Normalizer2* nfcInstance = [] {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* n = icu::Normalizer2::getNFCInstance(status);
    check(status, "NFC normaliser");
    return n;
  }();
  return compatibility ? *nfkcInstance : *nfcInstance;
}

// One collator serves both collate() and collationOrder(), so the two agree on order. It is set up
// fully before it is shared and is never deleted. With numeric collation on, "item2" comes before
// "item10".
const icu::Collator& koreanCollator() {
  static const icu::Collator* collator = [] {
    UErrorCode status = U_ZERO_ERROR;
    icu::Collator* c = icu::Collator::createInstance(icu::Locale("ko"), status);
    check(status, "Korean collator");
    c->setAttribute(UCOL_NUMERIC_COLLATION, UCOL_ON, status);
    check(status, "numeric collation");
    return c;
  }();
  return *collator;
}

std::string normalize(std::string_view text, bool compatibility) {
  UErrorCode status = U_ZERO_ERROR;
  icu::UnicodeString out = normalizer(compatibility).normalize(fromUtf8(text), status);
  check(status, "normalisation");
  return toUtf8(out);
}

// getSortKey returns the length the key needs even when the buffer is too small. A 300-byte key
// against the first 256-byte buffer therefore returns 300, the buffer grows to that, and a second
// call writes the key. The caller passes the same buffer for the next text, so it only ever grows.
std::string sortKey(const icu::Collator& collator, std::string_view text, std::string& buffer) {
  const icu::UnicodeString source = fromUtf8(text);
  auto* data = reinterpret_cast<uint8_t*>(buffer.data());
  int32_t length = collator.getSortKey(source, data, static_cast<int32_t>(buffer.size()));
  if (length > static_cast<int32_t>(buffer.size())) {
    buffer.resize(static_cast<std::size_t>(length));
    length = collator.getSortKey(source, reinterpret_cast<uint8_t*>(buffer.data()), length);
  }
  return buffer.substr(0, static_cast<std::size_t>(length));
}

}  // namespace

std::string IcuTextServices::nfkc(std::string_view text) const { return normalize(text, true); }

std::string IcuTextServices::nfc(std::string_view text) const { return normalize(text, false); }

std::string IcuTextServices::lower(std::string_view text) const {
  icu::UnicodeString s = fromUtf8(text);
  // The root locale keeps the result independent of the system's language: "I" becomes "i" even
  // under Turkish settings.
  s.toLower(icu::Locale::getRoot());
  return toUtf8(s);
}

int IcuTextServices::collate(std::string_view a, std::string_view b) const {
  UErrorCode status = U_ZERO_ERROR;
  const UCollationResult result = koreanCollator().compareUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
                                                               icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
  check(status, "collation");
  return result == UCOL_LESS ? -1 : result == UCOL_GREATER ? 1 : 0;
}

// Returns indices into `texts`, not the texts: {"item10", "item2", "item1"} gives {2, 1, 0}. Each
// key is built once, so the sort compares plain bytes instead of running the collator for each
// pair. Texts with equal keys keep their input order.
std::vector<std::size_t> IcuTextServices::collationOrder(const std::vector<std::string>& texts) const {
  const icu::Collator& collator = koreanCollator();
  std::vector<std::string> keys;
  keys.reserve(texts.size());
  std::string buffer(256, '\0');
  for (const auto& text : texts) keys.push_back(sortKey(collator, text, buffer));
  std::vector<std::size_t> order(texts.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Sort keys compare as unsigned bytes, which std::string's compare does.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
  return order;
}

std::string IcuTextServices::decode(ByteView bytes, LegacyEncoding encoding) const {
  if (encoding == LegacyEncoding::Cp949) return decodeCp949(bytes);
  return decodeWithIconv(bytes, encoding);
}

// Lengths are in UTF-8 bytes and add up to text.size(). An "e" with a combining acute accent (1 +
// 2 bytes) followed by "a" gives {3, 1}.
std::vector<std::uint32_t> IcuTextServices::graphemeLengths(std::string_view text) const {
  std::vector<std::uint32_t> lengths;
  if (text.empty()) return lengths;
  UErrorCode status = U_ZERO_ERROR;
  // UTF-8 text indexes in bytes, so the boundaries are byte offsets.
  UText* utext = utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
  check(status, "grapheme text");
  std::unique_ptr<icu::BreakIterator> breaks(icu::BreakIterator::createCharacterInstance(icu::Locale("ko"), status));
  // The check below throws, and `utext` has no owner that would close it.
  if (U_FAILURE(status)) utext_close(utext);
  check(status, "grapheme breaks");
  breaks->setText(utext, status);
  check(status, "grapheme breaks");
  int32_t start = breaks->first();
  for (int32_t end = breaks->next(); end != icu::BreakIterator::DONE; start = end, end = breaks->next())
    lengths.push_back(static_cast<std::uint32_t>(end - start));
  // The iterator reads through `utext`, so it is released before the text is closed.
  breaks.reset();
  utext_close(utext);
  return lengths;
}

}  // namespace moasem
