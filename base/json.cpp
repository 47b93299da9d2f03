#include "base/json.h"

#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

namespace moasem {
namespace {

// Values nested deeper than this are read as null: writing such a value back
// out recurses once per level and would exhaust the stack. Only the deep
// value is lost, never the record around it.
constexpr std::size_t kMaxJsonDepth = 512;

// Objects past this many keys find a repeated key through a hash index
// instead of a scan, so that reading a large object stays linear.
constexpr std::size_t kLinearKeys = 16;

using ObjectItems = Json::object_t::Container;

// Builds the value as nlohmann's own DOM parser does (a repeated key keeps its
// first place and takes the last value), but in linear time and with the
// depth limit above.
class DomBuilder {
 public:
  explicit DomBuilder(Json& root) : root_(root) {}

  bool null() { return value(nullptr); }
  bool boolean(bool v) { return value(v); }
  bool number_integer(Json::number_integer_t v) { return value(v); }
  bool number_unsigned(Json::number_unsigned_t v) { return value(v); }
  bool number_float(Json::number_float_t v, const std::string&) { return value(v); }
  bool string(std::string& v) { return value(std::move(v)); }
  bool binary(Json::binary_t& v) { return value(std::move(v)); }

  bool start_object(std::size_t) { return open(Json::value_t::object); }
  bool start_array(std::size_t) { return open(Json::value_t::array); }
  bool end_object() { return close(); }
  bool end_array() { return close(); }

  bool key(std::string& name) {
    if (skipped_ > 0) return true;
    Open& top = stack_.back();
    ObjectItems& items = top.value->get_ref<Json::object_t&>();
    std::size_t at = items.size();
    if (top.index) {
      auto found = top.index->find(name);
      if (found != top.index->end()) at = found->second;
    } else {
      for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].first == name) {
          at = i;
          break;
        }
    }
    if (at == items.size()) {
      if (top.index) top.index->emplace(name, at);
      items.emplace_back(std::move(name), nullptr);
      if (!top.index && items.size() > kLinearKeys) {
        top.index = std::make_unique<std::unordered_map<std::string, std::size_t>>();
        for (std::size_t i = 0; i < items.size(); ++i) top.index->emplace(items[i].first, i);
      }
    }
    slot_ = &items[at].second;
    return true;
  }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
    failed_ = true;
    return false;
  }
  bool failed() const { return failed_; }

 private:
  struct Open {
    Json* value;
    std::unique_ptr<std::unordered_map<std::string, std::size_t>> index;
  };

  template <class V>
  Json* place(V&& v) {
    if (stack_.empty()) {
      root_ = Json(std::forward<V>(v));
      return &root_;
    }
    Json& top = *stack_.back().value;
    if (top.is_array()) {
      auto& items = top.get_ref<Json::array_t&>();
      items.emplace_back(std::forward<V>(v));
      return &items.back();
    }
    *slot_ = Json(std::forward<V>(v));
    return slot_;
  }

  template <class V>
  bool value(V&& v) {
    if (skipped_ == 0) place(std::forward<V>(v));
    return true;
  }

  bool open(Json::value_t type) {
    if (skipped_ > 0 || stack_.size() >= kMaxJsonDepth) {
      if (skipped_++ == 0) place(nullptr);
      return true;
    }
    stack_.push_back({place(type), nullptr});
    return true;
  }

  bool close() {
    if (skipped_ > 0) --skipped_;
    else stack_.pop_back();
    return true;
  }

  Json& root_;
  std::vector<Open> stack_;
  Json* slot_ = nullptr;
  std::size_t skipped_ = 0;  // levels of a too-deep value being passed over
  bool failed_ = false;
};

}  // namespace

Json parseJsonOrDiscard(std::string_view text) {
  Json root;
  DomBuilder builder(root);
  const bool ok = Json::sax_parse(text, &builder, nlohmann::detail::input_format_t::json, /*strict=*/true);
  if (!ok || builder.failed()) return Json(Json::value_t::discarded);
  return root;
}

std::string dumpJson(const Json& value) { return value.dump(-1, ' ', /*ensure_ascii=*/false, nlohmann::detail::error_handler_t::replace); }

std::string dumpJsonPretty(const Json& value) { return value.dump(2, ' ', /*ensure_ascii=*/false, nlohmann::detail::error_handler_t::replace); }

std::string formatShortestDouble(double value) {
  if (!std::isfinite(value)) return "0";
  if (value == 0) return "0";  // also -0
  // Whole numbers below 10^15 (every won amount) print as their digits, as
  // the shortest form below would write them, without its digit search.
  if (std::fabs(value) < 1e15 && std::trunc(value) == value) return std::to_string(static_cast<std::int64_t>(value));
  char buffer[64];
  char* end = nlohmann::detail::to_chars(buffer, buffer + sizeof buffer, value);
  std::string text(buffer, end);
  // The writer marks integral values as doubles ("12.0"); people read "12".
  if (text.size() > 2 && text.ends_with(".0")) text.resize(text.size() - 2);
  return text;
}

}  // namespace moasem
