#pragma once
// The label/value/note tables of the printed documents.

#include <string>
#include <string_view>
#include <vector>

namespace moasem::print {

struct LedgerRow {
  std::string label;
  std::string value;
  std::string note;  // empty: none
  bool strong = false;
};

// A number (digits, optional thousands separators and decimals, optionally
// negative with "−" or "-") directly followed by "원" or "%", and nothing else.
bool readsAsAmount(std::string_view value);

// <table class="ledger">: an amount sits right-aligned with its note in a
// third column; any other value spans both columns followed by " · {note}".
// Every text is escaped here.
std::string renderLedger(const std::vector<LedgerRow>& rows);

}  // namespace moasem::print
