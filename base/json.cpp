#include "base/json.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <string_view>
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

using Members = std::vector<std::pair<std::string, Json>>;

// Positions of an object's members by key: open addressing over the members'
// own keys, so that indexing a large object allocates no node and copies no
// key.
class KeyIndex {
 public:
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

  bool active() const { return active_; }
  void clear() { active_ = false; }

  void build(const Members& members) {
    active_ = true;
    std::size_t size = 64;
    while (size < members.size() * 2) size *= 2;
    slots_.assign(size, Slot{});
    for (std::size_t i = 0; i < members.size(); ++i) put(members, i);
  }

  std::size_t find(const Members& members, std::string_view key) const {
    const std::uint32_t hash = hashOf(key);
    for (std::size_t at = hash & (slots_.size() - 1);; at = (at + 1) & (slots_.size() - 1)) {
      const Slot& slot = slots_[at];
      if (slot.place == 0) return npos;
      if (slot.hash == hash && members[slot.place - 1].first == key) return slot.place - 1;
    }
  }

  // The member at `position` was just appended.
  void add(const Members& members, std::size_t position) {
    if ((members.size()) * 2 > slots_.size()) build(members);
    else put(members, position);
  }

 private:
  struct Slot {
    std::uint32_t place = 0;  // member position + 1; 0 for an empty slot
    std::uint32_t hash = 0;
  };

  static std::uint32_t hashOf(std::string_view key) { return static_cast<std::uint32_t>(std::hash<std::string_view>{}(key)); }

  void put(const Members& members, std::size_t position) {
    const std::uint32_t hash = hashOf(members[position].first);
    std::size_t at = hash & (slots_.size() - 1);
    while (slots_[at].place != 0) at = (at + 1) & (slots_.size() - 1);
    slots_[at] = Slot{static_cast<std::uint32_t>(position + 1), hash};
  }

  std::vector<Slot> slots_;
  bool active_ = false;
};

using ObjectItems = Json::object_t::Container;

// Builds the value as nlohmann's own DOM parser does (a repeated key keeps its
// first place and takes the last value), but in linear time and with the
// depth limit above.
//
// The members of an open object or array are gathered in a scratch list of
// its level and moved into the value once it closes, in one allocation of the
// right size. Growing the value's own list in place would copy every member
// at each growth: its keys are const, so the list cannot move them, and a
// copy of a member is a copy of everything below it.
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

  bool start_object(std::size_t) { return open(true); }
  bool start_array(std::size_t) { return open(false); }
  bool end_object() { return close(); }
  bool end_array() { return close(); }

  bool key(std::string& name) {
    if (skipped_ == 0) levels_[depth_ - 1].key = std::move(name);
    return true;
  }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
    failed_ = true;
    return false;
  }
  bool failed() const { return failed_; }

 private:
  // One open object or array; levels are kept and reused, so their lists keep
  // their room from one value to the next.
  struct Level {
    bool object = false;
    Members members;
    std::vector<Json> items;
    KeyIndex index;   // built past kLinearKeys members
    std::string key;  // the member waiting for its value
  };

  template <class V>
  void place(V&& v) {
    if (depth_ == 0) {
      root_ = Json(std::forward<V>(v));
      return;
    }
    Level& top = levels_[depth_ - 1];
    if (!top.object) {
      top.items.emplace_back(std::forward<V>(v));
      return;
    }
    std::size_t at = top.members.size();
    if (top.index.active()) {
      if (std::size_t found = top.index.find(top.members, top.key); found != KeyIndex::npos) at = found;
    } else {
      for (std::size_t i = 0; i < top.members.size(); ++i)
        if (top.members[i].first == top.key) {
          at = i;
          break;
        }
    }
    if (at < top.members.size()) {
      top.members[at].second = Json(std::forward<V>(v));
      return;
    }
    top.members.emplace_back(std::move(top.key), Json(std::forward<V>(v)));
    if (top.index.active()) top.index.add(top.members, at);
    else if (top.members.size() > kLinearKeys) top.index.build(top.members);
  }

  template <class V>
  bool value(V&& v) {
    if (skipped_ == 0) place(std::forward<V>(v));
    return true;
  }

  bool open(bool object) {
    if (skipped_ > 0 || depth_ >= kMaxJsonDepth) {
      if (skipped_++ == 0) place(nullptr);
      return true;
    }
    if (levels_.size() == depth_) levels_.emplace_back();
    levels_[depth_++].object = object;
    return true;
  }

  bool close() {
    if (skipped_ > 0) {
      --skipped_;
      return true;
    }
    Level& done = levels_[--depth_];
    Json out(done.object ? Json::value_t::object : Json::value_t::array);
    if (done.object) {
      auto& members = static_cast<ObjectItems&>(out.get_ref<Json::object_t&>());
      members.reserve(done.members.size());
      for (auto& [name, v] : done.members) members.emplace_back(std::move(name), std::move(v));
      done.members.clear();
      done.index.clear();
    } else {
      auto& items = out.get_ref<Json::array_t&>();
      items.reserve(done.items.size());
      for (auto& v : done.items) items.emplace_back(std::move(v));
      done.items.clear();
    }
    place(std::move(out));
    return true;
  }

  Json& root_;
  std::vector<Level> levels_;
  std::size_t depth_ = 0;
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
