#pragma once
// The comparable amounts: their ids, labels, units, the app's value of a
// settlement row, and the header words that name them in a ledger.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/payout/payout_types.h"
#include "outputs/ledger/ledger_types.h"

namespace moasem::ledger {

std::string_view metricId(Metric metric);     // "net", "preTax", …
std::string_view metricLabel(Metric metric);  // "실이체액", "세전 지급", …
std::string_view metricUnit(Metric metric);   // "원", or "개" for units
std::optional<Metric> metricFromId(std::string_view id);

std::int64_t appValue(const SettlementRow& row, Metric metric);

// A header cell NFC-normalised, lower-cased, white space removed.
std::string headerKey(std::string_view header);

// The first metric (recognition order) whose words the header contains.
std::optional<Metric> metricOfHeader(std::string_view header);
// The header names the broadcaster column and no metric.
bool isNameHeader(std::string_view header);
// Whether the header names the given metric.
bool headerMatches(std::string_view header, Metric metric);

}  // namespace moasem::ledger
