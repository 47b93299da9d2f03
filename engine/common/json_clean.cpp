/*
 * Reads JSON fields leniently and writes numbers in one consistent form. The readers take the
 * pointer jsonField returns, where null means absent, so a lookup can be passed straight on. A
 * value of the wrong type is treated like an absent one, giving the fallback, an empty result or
 * false.
 */
#include "engine/common/json_clean.h"

#include <algorithm>
#include <cmath>

namespace moasem {

// The result points into object, so it must not outlive it.
const Json* jsonField(const Json& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

std::optional<double> jsonFiniteNumber(const Json* value) {
  if (value == nullptr || !value->is_number()) return std::nullopt;
  double v = value->get<double>();
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

double clampPercent(double pct, double fallback) {
  // This test must come first: NaN fails both comparisons below and would be returned as it is.
  // The fallback itself is not clamped.
  if (!std::isfinite(pct)) return fallback;
  if (pct < 0) return 0;
  if (pct > 100) return 100;
  return pct;
}

double cleanPercent(const Json* value, double fallback) {
  auto v = jsonFiniteNumber(value);
  return v ? clampPercent(*v, fallback) : fallback;
}

std::optional<double> cleanOptionalPercent(const Json* value) {
  auto v = jsonFiniteNumber(value);
  if (!v) return std::nullopt;
  // The value is already finite here, so the 0 is never used as a fallback; the call only limits
  // the range.
  return clampPercent(*v, 0);
}

std::optional<std::int64_t> cleanTruncatedInteger(const Json* value) {
  if (value == nullptr) return std::nullopt;
  if (value->is_number_integer()) {
    // Integers are taken exactly; only the range is limited.
    if (value->is_number_unsigned()) {
      // The comparison is made unsigned because a value above the signed 64-bit range would not
      // survive being read as int64 first.
      auto u = value->get<std::uint64_t>();
      return u > static_cast<std::uint64_t>(kMaxMoneyKrw) ? kMaxMoneyKrw : static_cast<std::int64_t>(u);
    }
    auto i = value->get<std::int64_t>();
    return std::clamp(i, -kMaxMoneyKrw, kMaxMoneyKrw);
  }
  auto v = jsonFiniteNumber(value);
  if (!v) return std::nullopt;
  // Fractions are cut toward zero, so 2.9 gives 2 and -2.9 gives -2. The limits are applied before
  // the cast, since casting a double outside the integer's range is undefined.
  double t = std::trunc(*v);
  if (t > static_cast<double>(kMaxMoneyKrw)) return kMaxMoneyKrw;
  if (t < -static_cast<double>(kMaxMoneyKrw)) return -kMaxMoneyKrw;
  return static_cast<std::int64_t>(t);
}

std::string cleanText(const Json* value, std::string_view fallback) {
  if (value != nullptr && value->is_string()) return value->get<std::string>();
  return std::string(fallback);
}

std::optional<std::string> cleanOptionalText(const Json* value) {
  if (value != nullptr && value->is_string()) return value->get<std::string>();
  return std::nullopt;
}

std::vector<std::string> cleanTextList(const Json* value) {
  std::vector<std::string> out;
  if (value == nullptr || !value->is_array()) return out;
  // Items that are not strings are dropped, so positions can shift: ["a", 1, "b"] gives "a", "b".
  for (const auto& item : *value)
    if (item.is_string()) out.push_back(item.get<std::string>());
  return out;
}

// Only a JSON true counts; 1 and "true" give false.
bool cleanTrue(const Json* value) { return value != nullptr && value->is_boolean() && value->get<bool>(); }

namespace {

// numberJson and writeNumber share this test so that both write a value alike: 3.0 as the integer
// 3, 3.5 as a double. Negative zero passes as whole and loses its sign.
bool wholeStoredNumber(double value) {
  return std::isfinite(value) && value == std::trunc(value) && std::fabs(value) <= static_cast<double>(kMaxStoredInteger);
}

}  // namespace

Json numberJson(double value) {
  if (wholeStoredNumber(value)) return Json(static_cast<std::int64_t>(value));
  return Json(value);
}

void writeNumber(JsonWriter& w, double value) {
  if (wholeStoredNumber(value)) w.value(static_cast<std::int64_t>(value));
  else w.value(value);
}

}  // namespace moasem
