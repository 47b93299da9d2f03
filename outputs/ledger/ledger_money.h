#pragma once
// An amount cell of the operator's ledger as whole won (or units).

#include <cstdint>
#include <optional>
#include <string_view>

namespace moasem::ledger {

// White space, commas, "원", "₩" and "개" removed; "−" and "–" read as "-";
// "(1,200)" is −1,200; decimals rounded half away from zero. Empty text and
// anything but an optional minus, digits and optional decimals give no
// value, and so do amounts too large to be money.
std::optional<std::int64_t> parseLedgerMoney(std::string_view text);

}  // namespace moasem::ledger
