/*
 * Finds the BANKS row a typed name means by comparing normalised keys. The table's names and
 * aliases pass through the same normalizeBankText as the typed text, so both sides must keep
 * sharing it. The key list is built once, on the first lookup, and its entries point into BANKS.
 */
#include "engine/bank/bank_table.h"

#include <vector>

#include "base/text.h"
#include "engine/common/code_points.h"

namespace moasem {
namespace {

struct BankKey {
  std::string key;
  std::size_t length = 0;  // in code points
  const Bank* bank = nullptr;
};

const std::vector<BankKey>& bankKeys() {
  static const std::vector<BankKey> keys = [] {
    std::vector<BankKey> out;
    for (const Bank& bank : BANKS) {
      for (std::string_view text : {bank.name, bank.aliases[0], bank.aliases[1]}) {
        if (text.empty()) continue;
        std::string key = normalizeBankText(text);
        if (!key.empty()) out.push_back({key, codePointLength(key), &bank});
      }
    }
    return out;
  }();
  return keys;
}

void eraseAll(std::string& text, std::string_view word) {
  // The search resumes at the same position because the following text has moved up into the gap.
  for (auto at = text.find(word); at != std::string::npos; at = text.find(word, at)) text.erase(at, word.size());
}

}  // namespace

std::string normalizeBankText(std::string_view text) {
  std::string out;
  for (char32_t c : decodeCodePoints(toLower(nfkc(text)))) {
    if (isWhiteSpaceCodePoint(c) || c == '(' || c == ')' || c == '[' || c == ']') continue;
    appendCodePoint(out, c);
  }
  // This runs after white space is dropped, so "은 행" is removed too. Text made only of these words
  // becomes empty, and findBank then returns null.
  eraseAll(out, "은행");
  eraseAll(out, "뱅크");
  return out;
}

const Bank* findBank(std::string_view text) {
  const std::string key = normalizeBankText(text);
  if (key.empty()) return nullptr;
  for (const auto& k : bankKeys())
    if (k.key == key) return k.bank;
  const BankKey* best = nullptr;
  // "SC제일은행 본점" becomes "sc제일본점", which starts with both "sc" and "sc제일"; the longer key wins. On
  // equal length the earlier entry stays.
  for (const auto& k : bankKeys()) {
    if (k.length < 2 || !key.starts_with(k.key)) continue;
    if (best == nullptr || k.length > best->length) best = &k;
  }
  return best ? best->bank : nullptr;
}

}  // namespace moasem
