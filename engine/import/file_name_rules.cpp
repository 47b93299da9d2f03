/*
 * Draws dates, round labels and season names from the names of donation files. Public functions
 * first compose the name to NFC, so that Hangul words can be matched byte by byte, and then work
 * with byte positions in UTF-8. A file's round label comes from its round marker, else its date,
 * else its place in the list. A season name is what remains after ids, dates, copy marks, round
 * markers and list words are cut in a fixed order; if too little remains, the year and month take
 * its place.
 */
#include "engine/import/file_name_rules.h"

#include <algorithm>
#include <numeric>

#include "base/ordered_map.h"
#include "base/text.h"
#include "base/utf8.h"
#include "engine/common/code_points.h"
#include "engine/import/import_text.h"

namespace moasem {

namespace {

std::size_t digitRunEnd(std::string_view s, std::size_t from) {
  while (from < s.size() && isAsciiDigit(s[from])) ++from;
  return from;
}

// Expects digits only and few of them, as nothing guards against overflow; the callers pass at
// most four.
int numberAt(std::string_view s, std::size_t pos, std::size_t len) {
  int v = 0;
  for (std::size_t i = pos; i < pos + len; ++i) v = v * 10 + (s[i] - '0');
  return v;
}

// The last digit always stays: "007" gives "7" and "000" gives "0".
std::string withoutLeadingZeros(std::string_view digits) {
  std::size_t i = 0;
  while (i + 1 < digits.size() && digits[i] == '0') ++i;
  return std::string(digits.substr(i));
}

bool isAsciiAlnum(char c) { return isAsciiDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// An extension is one to six ASCII letters or digits after the last dot. "list.xlsx" loses it,
// while ".csv" and "list.20260301" stay whole.
std::string_view withoutExtension(std::string_view name) {
  std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return name;
  std::string_view ext = name.substr(dot + 1);
  if (ext.empty() || ext.size() > 6) return name;
  for (char c : ext)
    if (!isAsciiAlnum(c)) return name;
  return name.substr(0, dot);
}

// `pos` may be the end of the text, where nothing matches, but not beyond it, or substr throws.
bool startsWithAt(std::string_view s, std::size_t pos, std::string_view part) { return s.substr(pos, part.size()) == part; }

bool isLetterCodePoint(char32_t cp) {
  return (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z') || isHangulSyllable(cp) || (cp >= 0x3131 && cp <= 0x318E) ||
         (cp >= 0x4E00 && cp <= 0x9FFF);
}

bool hasLetter(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size())
    if (isLetterCodePoint(nextCodePoint(text, pos))) return true;
  return false;
}

// The search goes on behind the inserted text, so a replacement is not searched again. `what` must
// not be empty, since an empty text is found at every position.
void replaceAll(std::string& s, std::string_view what, std::string_view with) {
  for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + with.size())) s.replace(at, what.size(), with);
}

std::string_view trimEndBlanks(std::string_view s) {
  // Characters may take several bytes, so the text is decoded from the front, and `end` stays just
  // behind the last non-blank. Text of blanks alone gives an empty view.
  std::size_t pos = 0, end = 0;
  while (pos < s.size())
    if (!isWhiteSpaceCodePoint(nextCodePoint(s, pos))) end = pos;
  return s.substr(0, end);
}

// ^\w{20,}_\d+_ : the longest such prefix.
std::string_view withoutIdPrefix(std::string_view s) {
  std::size_t wordEnd = 0;
  while (wordEnd < s.size() && (isAsciiAlnum(s[wordEnd]) || s[wordEnd] == '_')) ++wordEnd;
  // The shortest prefix has 23 characters: twenty word characters, an underscore, one digit and
  // the closing underscore.
  if (wordEnd < 23) return s;
  // Going backwards makes the first match the longest prefix; stopping at 20 keeps at least twenty
  // characters before the underscore.
  for (std::size_t p = wordEnd - 1; p >= 20; --p) {
    if (s[p] != '_') continue;
    std::size_t digitsEnd = digitRunEnd(s, p + 1);
    if (digitsEnd > p + 1 && digitsEnd < s.size() && s[digitsEnd] == '_') return s.substr(digitsEnd + 1);
  }
  return s;
}

// 20YYMMDD, then ~ or -, then 2 to 8 digits.
std::string withoutDateRanges(std::string_view s) {
  std::string out;
  std::size_t i = 0;
  while (i < s.size()) {
    if (startsWithAt(s, i, "20") && digitRunEnd(s, i) >= i + 8) {
      std::size_t p = i + 8;
      while (p < s.size() && s[p] == ' ') ++p;
      if (p < s.size() && (s[p] == '~' || s[p] == '-')) {
        ++p;
        while (p < s.size() && s[p] == ' ') ++p;
        std::size_t end = std::min(digitRunEnd(s, p), p + 8);
        // At least two digits must follow, so "20260301~0307 정산" loses the range and leaves " 정산",
        // while "20260301-1" stays as it is.
        if (end >= p + 2) {
          i = end;
          continue;
        }
      }
    }
    out.push_back(s[i++]);
  }
  return out;
}

// The result serves only to look for letters. Without the copy words, "_copy (2)" has no letter
// left and does not pass for a name of its own.
std::string lettersCheckText(std::string_view rest) {
  std::string t = asciiLower(rest);
  replaceAll(t, "copy", "");
  replaceAll(t, "복사본", "");
  std::string out;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] == '(') {
      std::size_t end = digitRunEnd(t, i + 1);
      if (end > i + 1 && end < t.size() && t[end] == ')') {
        i = end;
        continue;
      }
    }
    out.push_back(t[i]);
  }
  return out;
}

// 20 followed by 6–12 digits; what follows a stamp goes too unless it still
// has a letter of its own.
std::string withoutCompactStamps(std::string_view s) {
  std::string out;
  std::size_t i = 0;
  while (i < s.size()) {
    if (startsWithAt(s, i, "20")) {
      // A stamp takes 8 to 14 digits in all. In "방송 202603012015 (1)" the rest has no letter, so
      // "방송 " is returned; in "20260301 결승" the rest has letters, so only the stamp goes.
      std::size_t end = std::min(digitRunEnd(s, i + 2), i + 14);
      if (end >= i + 8) {
        if (!hasLetter(lettersCheckText(s.substr(end)))) return out;
        i = end;
        continue;
      }
    }
    out.push_back(s[i++]);
  }
  return out;
}

// Position of the first 20YY-M-D.
std::size_t isoDateStart(std::string_view s) {
  for (std::size_t i = 0; i + 8 <= s.size(); ++i) {
    if (!startsWithAt(s, i, "20") || digitRunEnd(s, i) < i + 4) continue;
    std::size_t p = i + 4;
    if (p >= s.size() || s[p] != '-') continue;
    std::size_t monthEnd = digitRunEnd(s, p + 1);
    // One or two month digits, then a hyphen. The month's value is not tested here but in
    // isoYearMonth.
    if (monthEnd == p + 1 || monthEnd > p + 3 || monthEnd >= s.size() || s[monthEnd] != '-') continue;
    std::size_t dayEnd = digitRunEnd(s, monthEnd + 1);
    if (dayEnd == monthEnd + 1) continue;
    return i;
  }
  return std::string_view::npos;
}

std::optional<std::pair<int, int>> isoYearMonth(std::string_view s) {
  std::size_t at = isoDateStart(s);
  if (at == std::string_view::npos) return std::nullopt;
  // Five bytes cover the year and its hyphen: "2026-3-1" gives 2026 and 3. If the month is out of
  // range, no later date is tried.
  std::size_t monthEnd = digitRunEnd(s, at + 5);
  int month = numberAt(s, at + 5, monthEnd - at - 5);
  if (month < 1 || month > 12) return std::nullopt;
  return std::pair{numberAt(s, at, 4), month};
}

// True means the text really became shorter. The loop in seasonNameFromFileName relies on this to
// come to an end.
bool dropSuffix(std::string& s, std::size_t newEnd) {
  if (newEnd >= s.size()) return false;
  s.resize(newEnd);
  return true;
}

// "(n)", "-n", "copy", "- 복사본" at the end.
bool dropCopyMarker(std::string& s) {
  // `t` views `s`, so each branch works out its cut before `s` is resized and returns at once. One
  // call removes one marker: "정산 - 복사본 (2)" first loses "(2)", then "- 복사본".
  std::string_view t = trimEndBlanks(s);
  if (!t.empty() && t.back() == ')') {
    // At least one digit must stand between the brackets, so "()" is no copy mark.
    std::size_t open = t.rfind('(');
    if (open != std::string_view::npos && open + 2 < t.size() && digitRunEnd(t, open + 1) == t.size() - 1)
      return dropSuffix(s, trimEndBlanks(t.substr(0, open)).size());
  }
  std::size_t digitsStart = t.size();
  while (digitsStart > 0 && isAsciiDigit(t[digitsStart - 1])) --digitsStart;
  if (digitsStart < t.size()) {
    std::string_view before = trimEndBlanks(t.substr(0, digitsStart));
    // Digits count as a copy number only after a hyphen: "정산-2" becomes "정산", but "정산2" stays.
    if (!before.empty() && before.back() == '-') return dropSuffix(s, trimEndBlanks(before.substr(0, before.size() - 1)).size());
  }
  if (t.size() >= 4 && equalsAsciiCi(t.substr(t.size() - 4), "copy")) return dropSuffix(s, trimEndBlanks(t.substr(0, t.size() - 4)).size());
  std::string_view copyWord = "복사본";
  if (t.size() >= copyWord.size() && t.substr(t.size() - copyWord.size()) == copyWord) {
    std::string_view before = trimEndBlanks(t.substr(0, t.size() - copyWord.size()));
    if (!before.empty() && before.back() == '-') return dropSuffix(s, trimEndBlanks(before.substr(0, before.size() - 1)).size());
  }
  return false;
}

// [제] n (회|회차|화) at the end.
void dropRoundMarker(std::string& s) {
  std::string_view t = trimEndBlanks(s);
  std::size_t end = t.size();
  std::string_view word;
  for (std::string_view w : {std::string_view("회차"), std::string_view("회"), std::string_view("화")})
    if (end >= w.size() && t.substr(end - w.size()) == w) {
      word = w;
      break;
    }
  if (word.empty()) return;
  std::string_view before = trimEndBlanks(t.substr(0, end - word.size()));
  std::size_t digitsStart = before.size();
  while (digitsStart > 0 && isAsciiDigit(before[digitsStart - 1])) --digitsStart;
  // Without a number the word belongs to the name, and nothing is cut.
  if (digitsStart == before.size()) return;
  std::string_view head = trimEndBlanks(before.substr(0, digitsStart));
  // "제" takes three bytes in UTF-8. "리그 제 2 회" is cut to "리그 ", whose blank a later trim removes.
  if (head.size() >= 3 && head.substr(head.size() - 3) == "제") head = head.substr(0, head.size() - 3);
  s.resize(head.size());
}

// _ and - with a non-blank on each side become spaces.
std::string separatorsToSpaces(std::string_view s) {
  // Decoded up front because each separator is judged by its neighbours in the original text:
  // "봄_시즌-정산" becomes "봄 시즌 정산", while the hyphen in "봄 - 정산" stays.
  std::vector<std::pair<std::size_t, char32_t>> cps;
  for (std::size_t pos = 0; pos < s.size();) {
    std::size_t at = pos;
    cps.emplace_back(at, nextCodePoint(s, pos));
  }
  std::string out;
  for (std::size_t i = 0; i < cps.size(); ++i) {
    std::size_t at = cps[i].first;
    std::size_t next = i + 1 < cps.size() ? cps[i + 1].first : s.size();
    char32_t cp = cps[i].second;
    bool separator = cp == U'_' || cp == U'-';
    if (separator && i > 0 && i + 1 < cps.size() && !isWhiteSpaceCodePoint(cps[i - 1].second) && !isWhiteSpaceCodePoint(cps[i + 1].second)) {
      out.push_back(' ');
    } else {
      out.append(s.substr(at, next - at));
    }
  }
  return out;
}

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// 내역, 결과, 목록, 리스트, export, download, data, optionally after 후원.
std::string withoutListWords(std::string_view s) {
  static const std::string_view korean[] = {"내역", "결과", "목록", "리스트"};
  static const std::string_view english[] = {"export", "download", "data"};
  // Matching is done in the lowered copy and the output taken from `s`, so both must have the same
  // byte positions.
  std::string lower = asciiLower(s);
  std::string out;
  std::size_t i = 0;
  // Gives the length of the list word at `p`, or 0. An English word must have no ASCII letter on
  // either side, so "database" stays; Korean words match without such a test.
  auto wordAt = [&](std::size_t p) -> std::size_t {
    for (auto w : korean)
      if (startsWithAt(lower, p, w)) return w.size();
    for (auto w : english)
      if (startsWithAt(lower, p, w) && (p == 0 || !isAsciiLetter(lower[p - 1])) &&
          (p + w.size() >= lower.size() || !isAsciiLetter(lower[p + w.size()])))
        return w.size();
    return 0;
  };
  while (i < s.size()) {
    if (startsWithAt(lower, i, "후원")) {
      // "후원" takes six bytes. It goes only along with a list word, as in "후원 내역"; alone it stays
      // in the name.
      std::size_t p = i + 6;
      while (p < lower.size() && lower[p] == ' ') ++p;
      if (std::size_t len = wordAt(p)) {
        i = p + len;
        continue;
      }
    }
    if (std::size_t len = wordAt(i)) {
      i += len;
      continue;
    }
    out.push_back(s[i++]);
  }
  return out;
}

std::string trimSeparatorsAndBlanks(std::string_view s) {
  std::string t = collapseBlanks(s);
  // Gives the number of bytes to strip at that end, with 0 ending the loops below. The middle dot
  // takes more than one byte, so it is compared as text.
  auto isEdge = [](std::string_view v, bool front) {
    if (v.empty()) return std::size_t{0};
    char c = front ? v.front() : v.back();
    if (c == '_' || c == '-' || c == '.' || c == ' ') return std::size_t{1};
    std::string_view dot = "·";
    if (v.size() >= dot.size() && (front ? v.substr(0, dot.size()) : v.substr(v.size() - dot.size())) == dot) return dot.size();
    return std::size_t{0};
  };
  std::string_view v = t;
  while (std::size_t n = isEdge(v, true)) v.remove_prefix(n);
  while (std::size_t n = isEdge(v, false)) v.remove_suffix(n);
  return std::string(v);
}

std::string dateLabel(const FileNameDate& d) {
  std::string label = std::to_string(d.year) + "년 " + std::to_string(d.month) + "월 " + std::to_string(d.day) + "일";
  if (d.hour) label += " " + std::to_string(*d.hour) + "시";
  // The minute is padded but the hour is not: 9:05 on 2026-03-01 reads "2026년 3월 1일 9시 05분 파일".
  if (d.minute) label += " " + std::string(*d.minute < 10 ? "0" : "") + std::to_string(*d.minute) + "분";
  label += " 파일";
  if (!d.tag.empty()) label += " (" + d.tag + ")";
  return label;
}

}  // namespace

std::optional<FileNameDate> dateInFileName(std::string_view rawName) {
  std::string name = nfc(rawName);
  std::string_view s = name;
  std::optional<FileNameDate> found;
  std::size_t foundEnd = 0;
  for (std::size_t i = 0; i < s.size();) {
    if (!isAsciiDigit(s[i])) {
      ++i;
      continue;
    }
    std::size_t end = digitRunEnd(s, i);
    std::size_t len = end - i;
    // The whole digit run must have one of these lengths, so a date inside a longer number is not
    // taken. "202603012015" reads as 2026-3-1, 20:15.
    if ((len == 8 || len == 10 || len == 12) && startsWithAt(s, i, "20")) {
      FileNameDate d;
      d.year = numberAt(s, i, 4);
      d.month = numberAt(s, i + 4, 2);
      d.day = numberAt(s, i + 6, 2);
      if (len >= 10) d.hour = numberAt(s, i + 8, 2);
      if (len == 12) d.minute = numberAt(s, i + 10, 2);
      bool plausible = d.month >= 1 && d.month <= 12 && d.day >= 1 && d.day <= 31 && (!d.hour || *d.hour <= 23) && (!d.minute || *d.minute <= 59);
      if (plausible) {
        // A later plausible date replaces an earlier one: "20260301_20260308" gives March 8, and
        // the tag is read from behind it.
        found = d;
        foundEnd = end;
      }
    }
    i = end;
  }
  if (!found) return std::nullopt;
  std::string_view rest = s.substr(foundEnd);
  std::string_view stem = withoutExtension(s);
  rest = foundEnd <= stem.size() ? stem.substr(foundEnd) : std::string_view{};
  // Separators before the tag are skipped one character at a time, and a pair of brackets around
  // it is dropped below: "정산_20260301_(결승).csv" gets the tag "결승".
  for (;;) {
    std::size_t pos = 0;
    if (rest.empty()) break;
    char32_t cp = nextCodePoint(rest, pos);
    if (isWhiteSpaceCodePoint(cp) || cp == U'_' || cp == U'-' || cp == U'.' || cp == U'·') rest.remove_prefix(pos);
    else break;
  }
  std::string tag = trim(rest);
  if (tag.size() >= 2 && tag.front() == '(' && tag.back() == ')') tag = trim(std::string_view(tag).substr(1, tag.size() - 2));
  found->tag = tag;
  return found;
}

std::optional<std::string> roundMarkerOfName(std::string_view rawName) {
  std::string name = nfc(rawName);
  std::string_view s = name;
  for (std::size_t i = 0; i < s.size();) {
    if (!isAsciiDigit(s[i])) {
      ++i;
      continue;
    }
    std::size_t end = digitRunEnd(s, i);
    // This pass covers the whole name before "화" is considered, so "3화 12회차" gives "12회차".
    if (startsWithAt(s, end, "회차")) return withoutLeadingZeros(s.substr(i, end - i)) + "회차";
    i = end;
  }
  for (std::size_t i = 0; i < s.size();) {
    if (!isAsciiDigit(s[i])) {
      ++i;
      continue;
    }
    std::size_t end = digitRunEnd(s, i);
    // At most three digits, and no Hangul syllable behind the word, so that "3화면" is not read as a
    // round. The word itself takes three bytes.
    if (end - i <= 3 && startsWithAt(s, end, "화")) {
      std::size_t after = end + 3;
      bool syllableAfter = false;
      if (after < s.size()) {
        std::size_t p = after;
        syllableAfter = isHangulSyllable(nextCodePoint(s, p));
      }
      if (!syllableAfter) return withoutLeadingZeros(s.substr(i, end - i)) + "화";
    }
    i = end;
  }
  return std::nullopt;
}

// Returns positions in `names`, not the names, so the caller can keep its own order.
std::vector<std::size_t> nameOrder(const std::vector<std::string>& names) {
  std::vector<std::size_t> order(names.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  sortByCollation(order, [&](std::size_t i) { return nfc(names[i]); });
  return order;
}

std::vector<std::optional<std::string>> roundLabelsOfFiles(const std::vector<std::string>& names) {
  std::vector<std::optional<std::string>> labels(names.size());
  // A single file is labelled only by a marker in its name; it gets neither a date nor a position
  // label and may have none.
  if (names.size() == 1) {
    labels[0] = roundMarkerOfName(names[0]);
    return labels;
  }
  std::vector<bool> fromDate(names.size(), false);
  for (std::size_t i = 0; i < names.size(); ++i) {
    if ((labels[i] = roundMarkerOfName(names[i]))) continue;
    if (auto date = dateInFileName(names[i])) {
      labels[i] = dateLabel(*date);
      fromDate[i] = true;
    } else {
      labels[i] = "파일 " + std::to_string(i + 1);
    }
  }
  OrderedMap<std::string, int> seen;
  // Equal date labels are numbered in name order, not list order: of "b_20260301" and
  // "a_20260301", the second keeps the plain label and the first gets " · 2". Equal round markers
  // are left alike.
  for (std::size_t i : nameOrder(names)) {
    if (!fromDate[i]) continue;
    int n = ++seen[*labels[i]];
    if (n >= 2) *labels[i] += " · " + std::to_string(n);
  }
  return labels;
}

std::string seasonNameFromFileName(std::string_view rawName) {
  std::string name = nfc(rawName);
  std::optional<std::pair<int, int>> yearMonth;
  // Read from the full name, since the steps below cut the dates away.
  if (auto date = dateInFileName(name)) yearMonth = std::pair{date->year, date->month};
  if (!yearMonth) yearMonth = isoYearMonth(name);

  std::string s(withoutIdPrefix(withoutExtension(name)));
  // Must precede the stamps: otherwise "20260301~0307 정산" would lose only its first date and keep
  // "~0307".
  s = withoutDateRanges(s);
  s = withoutCompactStamps(s);
  // Everything from the date on goes, including words behind it: "봄 2026-03-01 정산" leaves "봄 ".
  if (std::size_t iso = isoDateStart(s); iso != std::string::npos) s.resize(iso);
  while (dropCopyMarker(s)) {
  }
  dropRoundMarker(s);
  s = separatorsToSpaces(s);
  s = withoutListWords(s);
  s = trimSeparatorsAndBlanks(s);
  static const std::string_view generic[] = {"시즌", "정산", "후원", "방송", "파일"};
  // A round label ("1회차", "제 2 회", "3화") names a broadcast, not a season,
  // also when list words stood after it ("1회차_후원내역").
  dropRoundMarker(s);
  s = trimSeparatorsAndBlanks(s);
  // "후원내역_20260301.csv" is empty by now and becomes "2026년 3월 시즌". Without a date the remainder is
  // returned as it is, so "후원.csv" gives "후원" and "후원내역.csv" an empty name.
  bool isGeneric = s.empty() || std::find(std::begin(generic), std::end(generic), s) != std::end(generic);
  if (isGeneric && yearMonth) return std::to_string(yearMonth->first) + "년 " + std::to_string(yearMonth->second) + "월 시즌";
  return s;
}

}  // namespace moasem
