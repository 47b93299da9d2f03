#pragma once
// Warnings about a payee account text, and accounts shared by several payees.

#include <string>
#include <string_view>
#include <vector>

namespace moasem {

// The warnings for an account text (none for empty text).
std::vector<std::string> accountIssues(std::string_view text);

struct NamedAccount {
  std::string name;
  std::string account;
};

struct SharedAccount {
  std::size_t index = 0;  // into the entries
  std::string name;
  std::vector<std::string> sharedWith;  // the other entries' names
};

// Entries whose accounts (bank code, or the bank text when unknown, plus the
// digits) are the same as another entry's, in entry order.
std::vector<SharedAccount> sharedAccounts(const std::vector<NamedAccount>& entries);

}  // namespace moasem
