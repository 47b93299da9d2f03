#pragma once
// Tolerant reading of stored JSON values: every reader cleans each field on
// its own and falls back to a default instead of failing.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.h"
#include "base/json_writer.h"

namespace moasem {

// Largest integer a stored number carries exactly (2^53 − 1).
inline constexpr std::int64_t kMaxStoredInteger = 9007199254740991;

// The calculators' cap on a won amount (999억 원 less one won). Every stored
// won amount and unit price is kept within ± this on read: a larger one is a
// broken value, and with every input this small no product or sum the
// settlement forms can leave 64 bits.
inline constexpr std::int64_t kMaxMoneyKrw = 99'999'999'999;

// The member `key` of an object, or nullptr (also when `object` is no object).
const Json* jsonField(const Json& object, std::string_view key);

// A finite number, else none (texts, booleans and null are not numbers).
std::optional<double> jsonFiniteNumber(const Json* value);

// Percent 0–100: numbers are clamped, anything else gives `fallback`.
double cleanPercent(const Json* value, double fallback);
// Same, but anything that is not a finite number is none.
std::optional<double> cleanOptionalPercent(const Json* value);
double clampPercent(double pct, double fallback);

// A number truncated toward zero to whole won (kept within ±kMaxMoneyKrw),
// else none.
std::optional<std::int64_t> cleanTruncatedInteger(const Json* value);

// The text, else `fallback`.
std::string cleanText(const Json* value, std::string_view fallback = {});
// The text when the value is one, else none.
std::optional<std::string> cleanOptionalText(const Json* value);
// Only the text entries of a list (no list: empty).
std::vector<std::string> cleanTextList(const Json* value);
// True only for the JSON value true.
bool cleanTrue(const Json* value);

// A number as JSON: whole values as integers (60 rather than 60.0).
Json numberJson(double value);
void writeNumber(JsonWriter& w, double value);

}  // namespace moasem
