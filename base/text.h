#pragma once
// Text helpers over the installed TextServices, with fast paths so that the
// common case (ASCII and precomposed Hangul) never calls out of the core.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/services.h"

namespace moasem {

// True when every code point is ASCII or a precomposed Hangul syllable
// (U+AC00–U+D7A3): such text is already NFC and NFKC.
bool isNormalizationStable(std::string_view utf8);

std::string nfkc(std::string_view text);
std::string nfc(std::string_view text);
std::string toLower(std::string_view text);
int collate(std::string_view a, std::string_view b);  // Korean, numeric
bool collateLess(std::string_view a, std::string_view b);

// Sorts `items` stably by the Korean collation of key(item), in one service call.
template <class T, class Key>
void sortByCollation(std::vector<T>& items, Key key) {
  std::vector<std::string> keys;
  keys.reserve(items.size());
  for (const auto& it : items) keys.emplace_back(key(it));
  auto order = services().text->collationOrder(keys);
  std::vector<T> sorted;
  sorted.reserve(items.size());
  for (auto i : order) sorted.push_back(std::move(items[i]));
  items = std::move(sorted);
}

// Trims ASCII white space and the Unicode spaces U+00A0, U+3000, U+FEFF.
std::string_view trimView(std::string_view text);
std::string trim(std::string_view text);

// A donation file's bytes as text: BOM for UTF-16 LE/BE and UTF-8, else
// strict UTF-8, else whichever of CP949 and UTF-8 (malformed bytes replaced)
// replaces fewer characters, CP949 on a tie. A leading U+FEFF is removed.
struct DecodedDonationText {
  std::string text;
  std::string_view encoding;  // "utf-16le", "utf-16be", "utf-8" or "cp949"
  std::int64_t replaced = 0;  // characters that could not be read, now U+FFFD
};
DecodedDonationText decodeDonationBytes(ByteView bytes);
// U+FFFD in decoded text: the characters a decoding replaced.
std::int64_t replacementCharacterCount(std::string_view text);
std::string decodeDonationText(ByteView bytes);

bool isValidUtf8(std::string_view bytes);

// The text without control characters (U+0000–U+001F other than tab, LF and
// CR, U+007F, U+0080–U+009F), for documents written from user data: they
// mean nothing on paper and break the programs that open the file.
std::string withoutControlCharacters(std::string_view text);

}  // namespace moasem
