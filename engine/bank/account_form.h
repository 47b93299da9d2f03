#pragma once
// A payee account as the account editors show it: the three fields, the
// short and full display forms, and the hint under the fields.

#include <optional>
#include <string>
#include <string_view>

namespace moasem {

struct AccountFields {
  std::string bank;
  std::string number;
  std::string holder;
};

struct AccountForm {
  // Empty for an old one-line account; the bank under its table name when
  // the table knows it.
  AccountFields fields;
  bool oldOneLine = false;
  std::string shortForm;  // "{bank} ···{last 4}", "적어 둔 계좌", "{bank} · 번호 없음" or ""
  std::string fullForm;   // an old one-line text as written, else the parts joined by " · "
};

struct AccountHint {
  std::string text;
  bool warning = false;
};

// A non-empty text without "·" that cannot be read: written on one line by
// an older version.
bool isOldOneLineAccount(std::string_view text);

AccountForm accountForm(std::string_view text);

// The line under the editor's fields, the first that applies; `numberLeft`
// is true once the number field was left.
std::optional<AccountHint> accountEditorHint(std::string_view stored, const AccountFields& fields, bool numberLeft);

}  // namespace moasem
