/*
 * Turns pasted text into a name, an account and an amount for a line, or a reason why it could not
 * be read. The text is cut into lines, and a line with a tab is read cell by cell while any other
 * is searched for a money token at its end. Both ways hand back the same parts, and the last loop
 * alone decides whether they make a read line, a problem or an ignored heading. The helpers work
 * on views into the caller's text, so it has to stay alive during the call; the results hold their
 * own copies.
 */
#include "outputs/bank/pasted_lines.h"

#include <algorithm>

#include "base/text.h"
#include "engine/bank/account_text.h"
#include "engine/bank/bank_table.h"

namespace moasem {
namespace {

constexpr std::string_view kUnicodeMinus = "\u2212";
constexpr std::string_view kWon = "원";

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool hasDigit(std::string_view text) {
  for (char c : text)
    if (isDigit(c)) return true;
  return false;
}

// Length in bytes of the separator (white space, comma, semicolon) at `at`,
// 0 when there is none. Lines hold no tab here: those are split into cells.
std::size_t separatorAt(std::string_view text, std::size_t at) {
  // These take several bytes each in UTF-8, so the byte length is returned and the caller steps
  // over the whole character.
  static constexpr std::string_view kWideSpaces[] = {"\u00A0", "\u3000", "\uFEFF"};
  char c = text[at];
  if (c == ' ' || c == ',' || c == ';' || c == '\t' || c == '\v' || c == '\f') return 1;
  for (std::string_view space : kWideSpaces)
    if (text.substr(at).starts_with(space)) return space.size();
  return 0;
}

// The non-empty pieces between runs of separators.
std::vector<std::string_view> separatorTokens(std::string_view text) {
  std::vector<std::string_view> tokens;
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t length = separatorAt(text, i);
    if (length == 0) {
      ++i;
      continue;
    }
    // The test drops the empty piece that a leading separator, or a second one in a row, would
    // give.
    if (i > start) tokens.push_back(text.substr(start, i - start));
    i += length;
    start = i;
  }
  if (start < text.size()) tokens.push_back(text.substr(start));
  return tokens;
}

std::string joined(const std::vector<std::string_view>& parts, std::size_t from, std::size_t to, std::string_view separator) {
  std::string out;
  for (std::size_t i = from; i < to; ++i) {
    if (i > from) out += separator;
    out += parts[i];
  }
  return out;
}

bool namesKnownBank(std::string_view text) { return !text.empty() && findBank(text) != nullptr; }

// Digits and dashes only, with at least 6 digits: where the account starts in a typed line.
bool isAccountToken(std::string_view token) {
  std::size_t digits = 0;
  for (char c : token) {
    if (isDigit(c)) ++digits;
    else if (c != '-') return false;
  }
  return digits >= 6;
}

// For every position s, whether text[s..] is one whole money token. Read
// from the right end so that finding the amount at the end of a long line
// stays linear.
std::vector<bool> moneyStarts(std::string_view text) {
  std::vector<bool> starts(text.size() + 1, false);
  // Marks the starts of tokens whose whole part ends at `end`. Walking left, a position counts
  // once a digit lies between it and `end`: in "5,," the 5 is marked and the commas are not. A
  // minus right before the run is marked too.
  auto markWholePart = [&](std::size_t end) {
    std::size_t pos = end;
    bool digit = false;
    while (pos > 0 && (isDigit(text[pos - 1]) || text[pos - 1] == ',')) {
      --pos;
      digit = digit || isDigit(text[pos]);
      if (digit) starts[pos] = true;
    }
    if (!digit) return;
    if (pos >= 1 && text[pos - 1] == '-') starts[pos - 1] = true;
    if (pos >= kUnicodeMinus.size() && text.substr(pos - kUnicodeMinus.size(), kUnicodeMinus.size()) == kUnicodeMinus)
      starts[pos - kUnicodeMinus.size()] = true;
  };
  std::size_t end = text.ends_with(kWon) ? text.size() - kWon.size() : text.size();
  markWholePart(end);  // no decimals: the last run of digits and commas
  // A decimal tail needs a second pass. For "Kim 12.50" the first pass marks only the digits of
  // "50"; this one marks the 1 and the 2, without which no money token would start after the
  // space.
  std::size_t decimals = end;
  while (decimals > 0 && isDigit(text[decimals - 1])) --decimals;
  if (decimals < end && decimals > 0 && text[decimals - 1] == '.') markWholePart(decimals - 1);
  return starts;
}

struct LineParts {
  std::string name;
  std::string account;
  // Empty when no amount was found, −1 for a negative one.
  std::optional<std::int64_t> amount;
};

// The account joined from several cells: " · " when that reads as an
// account with a number, else spaces.
std::string accountFromCells(const std::vector<std::string_view>& cells) {
  if (cells.empty()) return {};
  if (cells.size() == 1) return std::string(cells.front());
  // The dotted form is kept only if the parser finds digits in its number; a lone cell is passed
  // on as it is, since there is nothing to join.
  std::string dotted = joined(cells, 0, cells.size(), " · ");
  ParsedAccount parsed = parseAccount(dotted);
  if (parsed.ok && !accountDigits(parsed.number).empty()) return dotted;
  return joined(cells, 0, cells.size(), " ");
}

LineParts readTabbedLine(std::string_view line) {
  std::vector<std::string_view> cells;
  std::size_t start = 0;
  while (true) {
    std::size_t tab = line.find('\t', start);
    cells.push_back(trimView(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start)));
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  std::size_t nonEmpty = 0;
  for (auto cell : cells)
    if (!cell.empty()) ++nonEmpty;

  LineParts parts;
  // The cell count stands for "no amount", so the name search below then covers the whole line.
  std::size_t amountAt = cells.size();
  for (std::size_t i = cells.size(); i-- > 0;) {
    if (cells[i].empty()) continue;
    // With three or more filled cells an account-like number is passed over: a name, a bank and
    // 1234567890 give no amount. With only two filled cells the same number is taken as the
    // amount.
    if (nonEmpty > 2 && looksLikeAccountNumber(cells[i])) continue;
    if (auto value = pastedMoneyValue(cells[i])) {
      amountAt = i;
      parts.amount = value;
      break;
    }
  }
  std::size_t nameAt = amountAt;
  for (std::size_t i = 0; i < amountAt; ++i) {
    // Money-like cells are passed over, so a row number in front of the name does not become the
    // name.
    if (!cells[i].empty() && !pastedMoneyValue(cells[i])) {
      nameAt = i;
      parts.name = std::string(cells[i]);
      break;
    }
  }
  if (!parts.amount || nameAt == amountAt) return parts;

  std::vector<std::string_view> accountCells;
  std::string_view previous = cells[nameAt];
  for (std::size_t i = nameAt + 1; i < amountAt; ++i) {
    std::string_view cell = cells[i];
    if (cell.empty()) continue;
    // A plain number between name and amount, such as a count, is dropped. It is kept if it looks
    // like an account number or if the last filled cell before it names a known bank, which saves
    // short numbers like 12345.
    if (!pastedMoneyValue(cell) || looksLikeAccountNumber(cell) || namesKnownBank(previous)) accountCells.push_back(cell);
    previous = cell;
  }
  parts.account = accountFromCells(accountCells);
  return parts;
}

// Name and account from the typed text before the amount: the account
// starts at the first token of digits and dashes (one token earlier, the
// bank, when there is a token between it and the name).
void splitNameAndAccount(std::string_view rest, LineParts& parts) {
  std::vector<std::string_view> tokens = separatorTokens(rest);
  std::size_t accountAt = tokens.size();
  for (std::size_t i = 1; i < tokens.size(); ++i) {
    if (isAccountToken(tokens[i])) {
      // The search begins at 1, so the first token always belongs to the name. "Kim Bank 123-456"
      // splits before "Bank", and "Kim 123-456" before the number. With no account token the whole
      // text becomes the name.
      accountAt = i >= 2 ? i - 1 : i;
      break;
    }
  }
  parts.name = joined(tokens, 0, accountAt, " ");
  parts.account = joined(tokens, accountAt, tokens.size(), " ");
}

// No amount: the name (and account) as the whole line gives them.
LineParts readWithoutAmount(std::string_view line) {
  LineParts parts;
  splitNameAndAccount(line, parts);
  return parts;
}

LineParts readTypedLine(std::string_view line) {
  LineParts parts;
  if (auto value = pastedMoneyValue(line)) {
    parts.amount = value;
    return parts;
  }
  // "{rest}{separators}{money}": the shortest rest, then as many separators as
  // still leave a money token.
  std::vector<bool> starts = moneyStarts(line);
  // Going left to right matters because a comma is both a separator and a thousands mark. In "Kim
  // 1,234,567" the space is tried first and gives 1,234,567; starting from the right would split
  // at a comma and give 567.
  std::size_t p = 0;
  while (p < line.size()) {
    if (separatorAt(line, p) == 0) {
      ++p;
      continue;
    }
    std::vector<std::size_t> after;
    std::size_t q = p;
    for (std::size_t length; q < line.size() && (length = separatorAt(line, q)) > 0;) {
      q += length;
      after.push_back(q);
    }
    // The last possible start in the run is tried first, so separators before the amount are not
    // taken into the money token, which may itself begin with a comma.
    for (std::size_t k = after.size(); k-- > 0;) {
      std::size_t s = after[k];
      if (s >= line.size() || !starts[s]) continue;
      std::string_view rest = line.substr(0, p);
      std::string_view money = line.substr(s);
      std::vector<std::string_view> restTokens = separatorTokens(rest);
      // Only a known bank right before the number has this effect; "Kim 1234567890" still reads
      // the number as the amount.
      if (looksLikeAccountNumber(money) && !restTokens.empty() && namesKnownBank(restTokens.back()))
        return readWithoutAmount(line);  // a bank and its number, no amount
      splitNameAndAccount(rest, parts);
      parts.amount = pastedMoneyValue(money);
      return parts;
    }
    p = q;
  }
  return readWithoutAmount(line);
}

void splitLines(std::string_view text, std::vector<std::string_view>& lines) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    // CR LF is one line end. Counting it twice would shift the line numbers shown to the user.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  lines.push_back(text.substr(start));
}

}  // namespace

std::optional<std::int64_t> pastedMoneyValue(std::string_view token) {
  std::size_t at = 0;
  bool minus = false;
  if (token.starts_with("-")) {
    minus = true;
    at = 1;
  } else if (token.starts_with(kUnicodeMinus)) {
    minus = true;
    at = kUnicodeMinus.size();
  }
  std::int64_t value = 0;
  bool digit = false;
  bool nonZero = false;
  for (; at < token.size() && (isDigit(token[at]) || token[at] == ','); ++at) {
    if (token[at] == ',') continue;
    digit = true;
    nonZero = nonZero || token[at] != '0';
    // Capping at every digit keeps the value far below the 64-bit limit however long the input is,
    // and once at the cap it stays there.
    value = std::min<std::int64_t>(value * 10 + (token[at] - '0'), kPastedWonCap);
  }
  if (!digit) return std::nullopt;
  if (at < token.size() && token[at] == '.') {
    std::size_t first = ++at;
    for (; at < token.size() && isDigit(token[at]); ++at) nonZero = nonZero || token[at] != '0';
    if (at == first) return std::nullopt;
  }
  if (token.substr(at) != "" && token.substr(at) != kWon) return std::nullopt;
  // The flag covers the decimals as well, so "-0.5" is negative although its whole part is 0,
  // while "-0.00" reads as 0.
  if (minus && nonZero) return -1;
  return value;
}

bool looksLikeAccountNumber(std::string_view cell) {
  if (cell.empty()) return false;
  for (char c : cell)
    if (!isDigit(c)) return false;
  // A grouped amount such as 1,000,000,000 never gets here because its commas fail the digit test;
  // only a bare run of digits can be mistaken for an account.
  return cell.size() >= 10 || (cell.front() == '0' && cell.size() >= 6);
}

PastedReading readPastedLines(std::string_view text, std::string_view negativeReason) {
  std::vector<std::string_view> lines;
  splitLines(text, lines);
  PastedReading reading;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string_view line = trimView(lines[i]);
    if (line.empty()) continue;
    LineParts parts = line.find('\t') != std::string_view::npos ? readTabbedLine(line) : readTypedLine(line);
    // The number counts blank lines too, so it matches the text as the user pasted it.
    PastedProblem problem{i + 1, parts.name, std::string(line), {}};
    if (!parts.amount) {
      // Problem lines do not end the heading phase, only a line that was read does. A heading that
      // contains a digit is reported as having no amount.
      if (reading.lines.empty() && !hasDigit(line)) continue;  // a heading row
      problem.reason = kPastedNoAmount;
    } else if (*parts.amount < 0) {
      problem.reason = std::string(negativeReason);
    } else if (parts.name.empty()) {
      problem.reason = kPastedNoName;
    } else {
      // Zero amounts are passed on here; the callers count them and leave them out.
      reading.lines.push_back({i + 1, std::string(line), parts.name, parts.account, *parts.amount});
      continue;
    }
    reading.problems.push_back(std::move(problem));
  }
  return reading;
}

}  // namespace moasem
