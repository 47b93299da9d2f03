/*
 * Reads a pasted table of payees and accounts and decides what it would change. readPastedAccounts
 * cuts the text into lines and cells, reads each line by its heading's columns or by position,
 * matches the name to a target and compares the result with what that target holds. pasteWrites
 * then turns the judged lines into at most one write per target. The targets must keep their order
 * between the two calls, because lines refer to them by index.
 */
#include "engine/bank/account_paste.h"

#include "base/text.h"
#include "engine/bank/account_issues.h"
#include "engine/bank/account_text.h"
#include "engine/bank/bank_table.h"
#include "engine/common/code_points.h"
#include "engine/import/group_name.h"

namespace moasem {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool hasDigit(std::string_view s) {
  for (char c : s)
    if (isDigit(c)) return true;
  return false;
}

// A run of four digits is taken as part of a number, which rules a cell out as a heading or a bank
// name. Hyphens break the run, so "123-456" has none.
bool hasFourDigitRun(std::string_view s) {
  int run = 0;
  for (char c : s) {
    run = isDigit(c) ? run + 1 : 0;
    if (run >= 4) return true;
  }
  return false;
}

// Empty pieces are kept, so "a,,b" gives three cells and later columns still line up with the
// heading.
std::vector<std::string> splitAt(std::string_view line, char sep) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (true) {
    std::size_t at = line.find(sep, start);
    out.push_back(trim(line.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start)));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  return out;
}

// Words split at ASCII white space (trim() handles the wider spaces at the ends).
std::vector<std::string> words(std::string_view text) {
  std::vector<std::string> out;
  std::string word;
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') {
      if (!word.empty()) out.push_back(std::move(word));
      // A moved-from string has an unspecified value, so it is cleared before the next word.
      word.clear();
    } else {
      word.push_back(c);
    }
  }
  if (!word.empty()) out.push_back(std::move(word));
  return out;
}

std::string joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& p : parts) {
    if (p.empty()) continue;
    if (!out.empty()) out.push_back(' ');
    out += p;
  }
  return out;
}

// The values index the array in readWithHeading, whose size has to grow with this list.
enum class Role { name, bizNo, holder, bank, number, account };

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// The first match decides, so the order of the tests matters. "계좌번호" is a number column that needs
// a bank beside it, while "계좌" alone is read as a whole account text. Any heading not recognised
// counts as part of the name.
Role roleOfHeading(const std::string& cell) {
  std::string lower = toLower(cell);
  if (contains(lower, "사업자")) return Role::bizNo;
  if (contains(lower, "예금주")) return Role::holder;
  if (contains(lower, "은행")) return Role::bank;
  if (contains(lower, "계좌")) return contains(lower, "번호") ? Role::number : Role::account;
  return Role::name;
}

bool isHeading(const std::vector<std::string>& cells) {
  static const char* const kWords[] = {"이름", "성명", "bj", "받는", "은행", "계좌", "예금주", "사업자"};
  bool named = false;
  for (const std::string& cell : cells) {
    // One cell with a long number makes the line data, even if another cell holds a heading word
    // such as "은행".
    if (hasFourDigitRun(cell)) return false;
    std::string lower = toLower(cell);
    for (const char* w : kWords)
      if (contains(lower, w)) named = true;
  }
  return named;
}

// Loose form for comparing names: case, white space and the Unicode composition of Hangul no
// longer matter.
std::string nameKey(std::string_view name) { return removeWhiteSpace(toLower(nfc(normalizeGroupName(name)))); }

// What a line says: its account parts as read.
struct LineAccount {
  std::string name;
  std::string account;  // standard text, or the text as written when unreadable
  bool given = false;   // some account text was written
  bool readable = false;
  std::string bizNo;
};

// An account can be given but not readable, for instance a number without a bank. Callers use that
// difference to tell a faulty account from an absent one.
void setAccount(LineAccount& out, const std::string& bank, const std::string& number, const std::string& holder) {
  out.account = formatAccount(bank, number, holder);
  out.given = !out.account.empty();
  out.readable = !bank.empty() && !number.empty() && hasDigit(number);
}

void setAccountText(LineAccount& out, const std::string& text) {
  // Leaves `given` false, so a line that carries only a business number is not judged by its
  // account.
  if (text.empty()) return;
  out.given = true;
  ParsedAccount parsed = parseAccount(text);
  if (parsed.ok && hasDigit(parsed.number)) {
    out.account = formatAccount(parsed.bank, parsed.number, parsed.holder);
    out.readable = true;
  } else {
    out.account = text;
  }
}

// Bank, number and holder from separate cells: at least three cells, the
// second with a digit, the first without a run of four digits.
bool fromSeparateCells(LineAccount& out, const std::vector<std::string>& cells) {
  if (cells.size() < 3 || !hasDigit(cells[1]) || hasFourDigitRun(cells[0])) return false;
  std::vector<std::string> holder;
  for (std::size_t i = 2; i < cells.size(); ++i) {
    // Only the first such cell becomes the business number; a later one falls through to the
    // holder's name.
    if (out.bizNo.empty() && looksLikeBizNo(cells[i])) {
      out.bizNo = cells[i];
      continue;
    }
    holder.push_back(cells[i]);
  }
  setAccount(out, cells[0], cells[1], joined(holder));
  return true;
}

// Reads by position: the first cell is the name, and the rest is tried as separate cells, then
// again without a business number, and last as one joined text.
LineAccount readWithoutHeading(const std::vector<std::string>& cells) {
  LineAccount out;
  out.name = cells.empty() ? std::string() : cells[0];
  std::vector<std::string> rest;
  for (std::size_t i = 1; i < cells.size(); ++i)
    if (!cells[i].empty()) rest.push_back(cells[i]);
  if (rest.empty()) return out;
  if (fromSeparateCells(out, rest)) return out;
  std::vector<std::string> others;
  for (const std::string& cell : rest) {
    if (out.bizNo.empty() && looksLikeBizNo(cell)) out.bizNo = cell;
    else others.push_back(cell);
  }
  if (others.empty()) return out;
  // The second try covers a business number placed before the bank. With number, bank, account,
  // holder the first try fails because the bank has no digit in second place; once the business
  // number is taken out, the account does.
  if (fromSeparateCells(out, others)) return out;
  setAccountText(out, joined(others));
  return out;
}

LineAccount readWithHeading(const std::vector<std::string>& cells, const std::vector<Role>& roles) {
  std::vector<std::string> byRole[6];
  // Cells past the heading's last column mean nothing.
  for (std::size_t i = 0; i < cells.size() && i < roles.size(); ++i) byRole[static_cast<int>(roles[i])].push_back(cells[i]);
  // Columns with the same role are joined by a space, so a name spread over two columns becomes
  // one.
  auto part = [&](Role role) { return joined(byRole[static_cast<int>(role)]); };
  LineAccount out;
  out.name = part(Role::name);
  out.bizNo = part(Role::bizNo);
  const std::string whole = part(Role::account);
  // A filled whole-account column wins over separate bank and number columns. The holder column is
  // used only when the account text names no holder.
  if (!whole.empty()) {
    ParsedAccount parsed = parseAccount(whole);
    if (!(parsed.ok && hasDigit(parsed.number))) {
      setAccountText(out, whole);
      return out;
    }
    setAccount(out, parsed.bank, parsed.number, parsed.holder.empty() ? part(Role::holder) : parsed.holder);
    return out;
  }
  const std::string bank = part(Role::bank), number = part(Role::number), holder = part(Role::holder);
  setAccount(out, bank, number, holder);
  // An incomplete account is kept as its plain cells joined by spaces instead of the standard
  // form.
  if (out.given && !out.readable) out.account = joined({bank, number, holder});
  return out;
}

// Tries an exact name, then the loose form, then the aliases. An empty result means the line has
// no target.
std::optional<std::size_t> matchTarget(const std::string& name, const std::vector<PasteTarget>& targets,
                                       const OrderedMap<std::string, std::string>& aliases) {
  const std::string trimmed = trim(name);
  if (trimmed.empty()) return std::nullopt;
  for (std::size_t i = 0; i < targets.size(); ++i)
    if (targets[i].name == trimmed) return i;
  const std::string key = nameKey(trimmed);
  if (key.empty()) return std::nullopt;
  std::optional<std::size_t> single;
  std::size_t found = 0;
  for (std::size_t i = 0; i < targets.size(); ++i)
    if (nameKey(targets[i].name) == key) {
      if (found++ == 0) single = i;
    }
  // Two targets with the same loose name are ambiguous, so neither is picked here; an alias may
  // still settle it.
  if (found == 1) return single;
  for (const auto& [other, main] : aliases) {
    if (nameKey(other) != key) continue;
    // The alias itself is matched loosely, but the main name it leads to must equal a target's
    // name exactly.
    for (std::size_t i = 0; i < targets.size(); ++i)
      if (targets[i].name == main) return i;
  }
  return std::nullopt;
}

// Different spellings of a known bank share its code; an unknown bank is compared by its
// normalized text.
std::string bankKey(std::string_view bank) {
  if (const Bank* b = findBank(bank)) return std::string(b->code);
  return normalizeBankText(bank);
}

bool sameAccount(const std::string& a, const std::string& b) {
  ParsedAccount pa = parseAccount(a), pb = parseAccount(b);
  // If either side cannot be parsed, only the trimmed texts are compared. Otherwise hyphens in the
  // number, spelling variants of the bank and spaces in the holder make no difference.
  if (!pa.ok || !pb.ok) return trim(a) == trim(b);
  return accountDigits(pa.number) == accountDigits(pb.number) && bankKey(pa.bank) == bankKey(pb.bank) &&
         removeWhiteSpace(pa.holder) == removeWhiteSpace(pb.holder);
}

}  // namespace

std::string_view pasteStatusText(PasteStatus status) {
  switch (status) {
    // `new` is a C++ keyword and cannot name an enumerator, so the text differs from `added`.
    case PasteStatus::added: return "new";
    case PasteStatus::changed: return "changed";
    case PasteStatus::same: return "same";
    case PasteStatus::notFound: return "notFound";
    case PasteStatus::unreadable: return "unreadable";
  }
  // Reached only for a value outside the enumerators.
  return "unreadable";
}

std::string_view pasteStatusLabel(PasteStatus status) {
  switch (status) {
    case PasteStatus::added: return "새로 넣기";
    case PasteStatus::changed: return "바꾸기";
    case PasteStatus::same: return "그대로";
    case PasteStatus::notFound: return "이름 없음";
    case PasteStatus::unreadable: return "읽지 못함";
  }
  return "읽지 못함";
}

// A tab wins over a comma, so commas inside tab-separated cells stay intact. Without either, the
// first word is the name and the others form one cell: "a b c" gives "a" and "b c".
std::vector<std::string> pasteCells(std::string_view line) {
  if (line.find('\t') != std::string_view::npos) return splitAt(line, '\t');
  if (line.find(',') != std::string_view::npos) return splitAt(line, ',');
  std::vector<std::string> w = words(trim(line));
  if (w.size() <= 1) return w;
  std::vector<std::string> rest(w.begin() + 1, w.end());
  return {w[0], joined(rest)};
}

// Accepts digits in groups of 3, 2 and 5 with an optional hyphen between groups, so 123-45-67890
// and ten bare digits both pass. Testing the end position rejects anything that follows.
bool looksLikeBizNo(std::string_view cell) {
  std::string_view s = trimView(cell);
  const int groups[] = {3, 2, 5};
  std::size_t at = 0;
  for (int g = 0; g < 3; ++g) {
    if (g > 0 && at < s.size() && s[at] == '-') ++at;
    for (int k = 0; k < groups[g]; ++k, ++at)
      if (at >= s.size() || !isDigit(s[at])) return false;
  }
  return at == s.size();
}

// Each non-blank line except the heading yields one entry, matched or not, in the order of the
// text.
std::vector<PastedAccount> readPastedAccounts(std::string_view text, const std::vector<PasteTarget>& targets,
                                              const OrderedMap<std::string, std::string>& aliases) {
  std::vector<PastedAccount> out;
  std::optional<std::vector<Role>> heading;
  bool anyData = false;
  std::int64_t number = 0;
  std::size_t start = 0;
  // The last line sets `start` one past the size to end the loop. Text ending in a line break
  // gives one more, empty line, which is skipped as blank.
  while (start <= text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    std::string_view raw = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (end == std::string_view::npos) start = text.size() + 1;
    else start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    // Counted before blank lines and the heading are skipped, so the number matches the line in
    // the pasted text.
    ++number;
    if (trimView(raw).empty()) continue;
    std::vector<std::string> cells = pasteCells(raw);
    // Only the first non-blank line can be the heading; a similar line further down is read as
    // data.
    if (!heading && !anyData && isHeading(cells)) {
      std::vector<Role> roles;
      for (const std::string& cell : cells) roles.push_back(roleOfHeading(cell));
      heading = std::move(roles);
      continue;
    }
    anyData = true;
    LineAccount read = heading ? readWithHeading(cells, *heading) : readWithoutHeading(cells);
    PastedAccount line;
    line.line = number;
    line.name = trim(read.name);
    line.account = read.account;
    line.bizNo = trim(read.bizNo);
    line.target = matchTarget(line.name, targets, aliases);
    if (!line.target) {
      line.status = PasteStatus::notFound;
    } else if ((read.given && !read.readable) || (!read.given && line.bizNo.empty())) {
      line.status = PasteStatus::unreadable;
    } else {
      const PasteTarget& t = targets[*line.target];
      // A part the line leaves out counts as unchanged, so a line with only a business number is
      // judged by that alone.
      const bool accountSame = !read.given || sameAccount(read.account, t.account);
      const bool bizSame = line.bizNo.empty() || accountDigits(line.bizNo) == accountDigits(t.bizNo);
      if (accountSame && bizSame) line.status = PasteStatus::same;
      else if (trim(t.account).empty() && trim(t.bizNo).empty()) line.status = PasteStatus::added;
      else line.status = PasteStatus::changed;
    }
    // Done regardless of the status, so a line whose name was not found still carries its account
    // warnings.
    if (read.given && read.readable) line.issues = accountIssues(read.account);
    out.push_back(std::move(line));
  }
  return out;
}

// The last line of a target decides, whatever its status: if an unreadable or unchanged line
// follows a changed one, nothing is written for that target. Writes come out in target order, not
// line order.
std::vector<PasteWrite> pasteWrites(const std::vector<PastedAccount>& lines, std::size_t targetCount) {
  std::vector<const PastedAccount*> last(targetCount, nullptr);
  for (const PastedAccount& line : lines)
    if (line.target && *line.target < targetCount) last[*line.target] = &line;
  std::vector<PasteWrite> out;
  for (std::size_t i = 0; i < targetCount; ++i) {
    const PastedAccount* line = last[i];
    if (!line || (line->status != PasteStatus::added && line->status != PasteStatus::changed)) continue;
    PasteWrite write;
    write.target = i;
    // Only the parts the line carried are set in the write.
    if (!line->account.empty()) write.account = line->account;
    if (!line->bizNo.empty()) write.bizNo = line->bizNo;
    out.push_back(std::move(write));
  }
  return out;
}

}  // namespace moasem
