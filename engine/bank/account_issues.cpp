/*
 * Checks single account texts and finds accounts that several entries share. accountIssues parses
 * one text and collects its warnings, stopping at once when bank and number cannot be told apart.
 * sharedAccounts reduces each text to a key of bank and digits, groups equal keys, and reports
 * every member of a group of two or more.
 */
#include "engine/bank/account_issues.h"

#include <optional>

#include "base/ordered_map.h"
#include "base/text.h"
#include "engine/bank/account_text.h"
#include "engine/bank/bank_table.h"

namespace moasem {
namespace {

constexpr std::size_t kFewestDigits = 10;
constexpr std::size_t kMostDigits = 16;

// The bank code makes different spellings of a known bank equal, and dropping non-digits does the
// same for hyphens. The holder is not part of the key. A text without digits gets no key and so
// matches nothing.
std::optional<std::string> accountKey(std::string_view text) {
  ParsedAccount p = parseAccount(text);
  std::string digits = accountDigits(p.number);
  if (digits.empty()) return std::nullopt;
  const Bank* bank = findBank(p.bank);
  std::string bankKey = bank ? std::string(bank->code) : normalizeBankText(p.bank);
  return bankKey + ":" + digits;
}

}  // namespace

std::vector<std::string> accountIssues(std::string_view text) {
  std::vector<std::string> issues;
  std::string_view t = trimView(text);
  if (t.empty()) return issues;
  ParsedAccount p = parseAccount(t);
  std::string digits = accountDigits(p.number);
  if (!p.ok || digits.empty()) {
    issues.push_back("계좌를 읽지 못했어요. 은행 · 계좌번호를 나눠 적어 주세요 (적힌 내용: " + std::string(t) + ")");
    // Returns here because the checks below need parsed fields; those are independent, and several
    // can be reported together.
    return issues;
  }
  if (findBank(p.bank) == nullptr) issues.push_back("은행 이름을 알아보지 못했어요: " + p.bank + ". 은행 코드 칸이 비어요");
  if (digits.size() < kFewestDigits || digits.size() > kMostDigits)
    issues.push_back("계좌번호가 " + std::to_string(digits.size()) +
                     "자리예요. 은행 계좌번호는 보통 10~14자리라 빠지거나 더 붙은 숫자가 없는지 봐 주세요");
  if (p.holder.empty()) issues.push_back("예금주가 비어 있어요. 은행이 받는 분 이름과 맞춰 보지 못해요");
  return issues;
}

std::vector<SharedAccount> sharedAccounts(const std::vector<NamedAccount>& entries) {
  std::vector<std::optional<std::string>> keys;
  OrderedMap<std::string, std::vector<std::size_t>> byKey;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // One key per entry, empty ones included, so that `keys` and `entries` share their indexes.
    keys.push_back(accountKey(entries[i].account));
    if (keys.back()) byKey[*keys.back()].push_back(i);
  }
  std::vector<SharedAccount> out;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (!keys[i]) continue;
    // The lookup cannot fail: the first loop stored each key that is present.
    const auto& group = *byKey.find(*keys[i]);
    if (group.size() < 2) continue;
    // With entries A, B and C where A and C match, this yields A shared with C, then C shared with
    // A.
    SharedAccount shared{i, entries[i].name, {}};
    for (std::size_t j : group)
      if (j != i) shared.sharedWith.push_back(entries[j].name);
    out.push_back(std::move(shared));
  }
  return out;
}

}  // namespace moasem
