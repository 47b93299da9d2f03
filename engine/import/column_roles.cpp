/*
 * Decides what each column of an imported table means and where it stands. Headers are first held
 * against complete known header sets; only if none fits are they judged one by one by keyword
 * rules. The resulting mapping goes from header text to role and can be changed by reassigning a
 * column. From headers and mapping together come the way contributions are counted and the column
 * positions, so both must describe the same table.
 */
#include "engine/import/column_roles.h"

#include <set>

#include "engine/import/import_text.h"

namespace moasem {

namespace {

using R = ColumnRole;

constexpr std::string_view kRoundHeader = "회차";

// Bytes of Korean letters are not word characters, so "id" directly after Hangul still counts as a
// word of its own.
bool isWordChar(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || isAsciiDigit(c) || c == '_'; }

// Finds `word` only where no word character touches it: "user id" contains "id", but "video" and
// "user_id" do not. A failed hit moves the search on by one byte, so a later occurrence can still
// match.
bool hasWord(std::string_view lower, std::string_view word) {
  for (std::size_t at = lower.find(word); at != std::string_view::npos; at = lower.find(word, at + 1)) {
    bool startOk = at == 0 || !isWordChar(lower[at - 1]);
    std::size_t end = at + word.size();
    bool endOk = end == lower.size() || !isWordChar(lower[end]);
    if (startOk && endOk) return true;
  }
  return false;
}

bool isSpaceChar(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// `first`, optional blanks, then one of `seconds`.
bool hasSpacedPair(std::string_view lower, std::string_view first, std::initializer_list<std::string_view> seconds) {
  for (std::size_t at = lower.find(first); at != std::string_view::npos; at = lower.find(first, at + 1)) {
    // Blanks between the parts are skipped, so "참여BJ" and "참여 BJ" both match once lowercased.
    std::size_t p = at + first.size();
    while (p < lower.size() && isSpaceChar(lower[p])) ++p;
    for (auto second : seconds)
      if (lower.substr(p, second.size()) == second) return true;
  }
  return false;
}

bool containsAny(std::string_view lower, std::initializer_list<std::string_view> parts) {
  for (auto part : parts)
    if (lower.find(part) != std::string_view::npos) return true;
  return false;
}

// Expects `lower` to be ASCII-lowercased already, since the keywords are lower case. Short or
// general words such as "bj", "개수" and "종류" must equal the whole header, because as mere parts
// they would match too much.
bool matchesRule(ColumnRole role, std::string_view lower) {
  switch (role) {
    case R::score: return containsAny(lower, {"하트점수", "점수", "score"});
    case R::amount2: return containsAny(lower, {"기여도", "contribution"});
    case R::amount: return containsAny(lower, {"하트", "금액", "amount", "heart"}) || lower == "개수";
    case R::group:
      return hasSpacedPair(lower, "참여", {"bj"}) || lower == "bj" || containsAny(lower, {"스트리머", "streamer", "그룹", "group", "채널"});
    case R::subject: return containsAny(lower, {"아이디", "닉네임", "donor", "nick"}) || hasWord(lower, "id");
    case R::timestamp: return containsAny(lower, {"시간", "일시", "time", "date"});
    case R::source:
      return containsAny(lower, {"출처", "플랫폼", "source", "platform"}) || lower == "종류" ||
             hasSpacedPair(lower, "후원", {"방식", "수단", "경로", "종류"}) || hasSpacedPair(lower, "결제", {"수단"});
    default: return false;
  }
}

// The first free rule that matches wins, so narrower ones come first: "하트점수" also contains "하트"
// and would become the amount if amount were tried before score.
constexpr ColumnRole kRuleOrder[] = {R::score, R::amount2, R::amount, R::group, R::subject, R::timestamp, R::source};

std::optional<ColumnMapping> mappingFromKnownSet(const std::vector<std::string>& headers) {
  bool hasOther = false;
  for (const auto& h : headers)
    if (!h.empty() && h != kRoundHeader) hasOther = true;
  // With only blank or round headers every set would count as covered, so no set is chosen.
  if (!hasOther) return std::nullopt;
  // The sets are tried in order and the first covering all headers wins. The table may lack some
  // of a set's headers but may not have extra ones: "아이디" with "개수" fits the second set.
  for (const auto& set : knownHeaderSets()) {
    OrderedMap<std::string, ColumnRole> keys;
    for (const auto& [header, role] : set.roles) keys[header] = role;
    bool covered = true;
    for (const auto& h : headers)
      if (!h.empty() && h != kRoundHeader && !keys.contains(h)) covered = false;
    if (!covered) continue;
    ColumnMapping mapping;
    for (const auto& h : headers) {
      // A repeated header is one key in the mapping, so it is entered once.
      if (h.empty() || mapping.contains(h)) continue;
      const ColumnRole* role = keys.find(h);
      // Only the round header can lack a role here, as coverage was checked above; it is kept as
      // passthrough.
      mapping[h] = role ? *role : R::passthrough;
    }
    return mapping;
  }
  return std::nullopt;
}

}  // namespace

// Built on the first call and kept for the whole run, so the returned reference stays valid.
// Header texts are compared exactly, and the order of the sets matters where a few headers fit
// more than one.
const std::vector<KnownHeaderSet>& knownHeaderSets() {
  static const std::vector<KnownHeaderSet> sets = {
      {"PandaTV 후원내역",
       {{"후원시간", R::timestamp},
        {"후원 아이디(닉네임)", R::subject},
        {"후원하트", R::amount},
        {"참여BJ", R::group},
        {"하트점수", R::score},
        {"기여도", R::amount2},
        {"기타", R::passthrough}}},
      {"위플랩 방송 엑셀 (리스트)",
       {{"구분", R::passthrough},
        {"아이디", R::subject},
        {"닉네임", R::passthrough},
        {"채팅", R::passthrough},
        {"스트리머", R::group},
        {"종류", R::source},
        {"개수", R::amount},
        {"기여도", R::amount2},
        {"배수", R::passthrough},
        {"등록", R::passthrough},
        {"메모", R::passthrough},
        {"시간", R::timestamp}}},
      {"스트림 도네이트 엑셀 (전체)",
       {{"일시", R::timestamp},
        {"프리셋", R::passthrough},
        {"플랫폼", R::source},
        {"후원자", R::subject},
        {"분류", R::passthrough},
        {"후원자계정", R::passthrough},
        {"금액", R::amount},
        {"부호", R::passthrough},
        {"BJ", R::group},
        {"메시지", R::passthrough},
        {"메모", R::passthrough},
        {"후원유형", R::passthrough}}},
  };
  return sets;
}

ColumnMapping detectColumnRoles(const std::vector<std::string>& headers) {
  if (auto known = mappingFromKnownSet(headers)) return *known;
  ColumnMapping mapping;
  // Each rule's role is given to one header at most. With "일시" and "시간" the first becomes the
  // timestamp and the second, matching no other rule, stays passthrough.
  std::set<ColumnRole> taken;
  for (const auto& header : headers) {
    if (header.empty() || mapping.contains(header)) continue;
    std::string lower = asciiLower(header);
    ColumnRole role = R::passthrough;
    for (ColumnRole rule : kRuleOrder) {
      if (taken.count(rule) || !matchesRule(rule, lower)) continue;
      role = rule;
      taken.insert(rule);
      break;
    }
    mapping[header] = role;
  }
  return mapping;
}

// Works on a copy and keeps the roles other than passthrough and ignore exclusive: another header
// holding the new role falls back to passthrough, so its data is still carried along. A header not
// yet in the mapping is added.
ColumnMapping reassignColumn(const ColumnMapping& mapping, const std::string& header, ColumnRole role) {
  ColumnMapping out = mapping;
  bool exclusive = role != R::passthrough && role != R::ignore;
  if (exclusive)
    for (auto& [h, r] : out)
      if (h != header && r == role) r = R::passthrough;
  out[header] = role;
  return out;
}

// A header missing from the mapping reads as ignored, which also covers columns the mapping was
// never told about.
ColumnRole roleOf(const ColumnMapping& mapping, const std::string& header) {
  const ColumnRole* role = mapping.find(header);
  return role ? *role : R::ignore;
}

ContributionMode contributionModeOf(const std::vector<std::string>& headers, const ColumnMapping& mapping) {
  bool hasAmount2 = false;
  for (const auto& [h, r] : mapping)
    if (r == R::amount2) hasAmount2 = true;
  if (!hasAmount2) return ContributionMode::none;
  bool hasMultiplier = false, hasRegistered = false;
  for (const auto& h : headers) {
    if (h == "배수") hasMultiplier = true;
    if (h == "등록") hasRegistered = true;
  }
  // Having the multiplier and registered columns is not enough: "개수" and "기여도" must still hold
  // their amount roles. If the user's mapping gives either another role, the contribution is read
  // straight from its column.
  if (hasMultiplier && hasRegistered && roleOf(mapping, "개수") == R::amount && roleOf(mapping, "기여도") == R::amount2)
    return ContributionMode::amountPlusBonus;
  return ContributionMode::column;
}

// Gives -1 for passthrough and ignore, which have no single position.
int ColumnLayout::positionOf(ColumnRole role) const {
  switch (role) {
    case R::group: return group;
    case R::subject: return subject;
    case R::amount: return amount;
    case R::amount2: return amount2;
    case R::score: return score;
    case R::timestamp: return timestamp;
    case R::source: return source;
    default: return -1;
  }
}

// Turns roles into column indexes, so that rows can be read by position. Blank headers are skipped
// but still count, keeping the indexes those of the table.
ColumnLayout layoutOf(const std::vector<std::string>& headers, const ColumnMapping& mapping) {
  ColumnLayout layout;
  std::set<std::string> seenPassthrough;
  for (int i = 0; i < static_cast<int>(headers.size()); ++i) {
    const std::string& h = headers[static_cast<std::size_t>(i)];
    if (h.empty()) continue;
    int* slot = nullptr;
    switch (roleOf(mapping, h)) {
      case R::group: slot = &layout.group; break;
      case R::subject: slot = &layout.subject; break;
      case R::amount: slot = &layout.amount; break;
      case R::amount2: slot = &layout.amount2; break;
      case R::score: slot = &layout.score; break;
      case R::timestamp: slot = &layout.timestamp; break;
      case R::source: slot = &layout.source; break;
      case R::passthrough:
        // A repeated passthrough header keeps only its first column.
        if (seenPassthrough.insert(h).second) layout.passthrough.emplace_back(i, h);
        break;
      case R::ignore: break;
    }
    // A negative slot is still free, so the leftmost column wins when a header repeats.
    if (slot && *slot < 0) *slot = i;
  }
  // Runs after the subject is settled, as a nickname column serving as subject must not be taken
  // twice. It goes by header text alone, whatever the role: with "아이디" as subject, a passthrough
  // "닉네임" is found here.
  for (int i = 0; i < static_cast<int>(headers.size()); ++i) {
    const std::string& h = headers[static_cast<std::size_t>(i)];
    if (i != layout.subject && (h == "닉네임" || equalsAsciiCi(h, "nickname"))) {
      layout.nickname = i;
      break;
    }
  }
  return layout;
}

}  // namespace moasem
