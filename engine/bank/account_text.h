#pragma once
// The one-line payee account text "{bank} · {number} · {holder}".

#include <string>
#include <string_view>

namespace moasem {

struct ParsedAccount {
  std::string bank;
  std::string number;
  std::string holder;
  bool ok = false;  // bank and number both found
};

// The non-empty trimmed parts joined by " · ".
std::string formatAccount(std::string_view bank, std::string_view number, std::string_view holder);

// Text with "·" splits at it (bank, number, then the holder from the rest);
// other text splits at white space around the first token that looks like
// an account number (digits and dashes with at least 6 digits, else digit
// groups joined by dashes with at least 4 digits).
ParsedAccount parseAccount(std::string_view text);

// The ASCII digits of an account number, dashes and the rest left out.
std::string accountDigits(std::string_view number);

}  // namespace moasem
