/*
 * Reads typed page lists into page numbers and works out picture sizes. A list is split into
 * tokens, each token becomes a number or a range, and the pages gather in a set, which sorts them
 * and drops repeats. A token that cannot be read or lies outside the document throws, so the
 * caller gets the whole list or nothing. The picture functions are plain arithmetic and share
 * nothing with the list reader.
 */
#include "outputs/file_tools/page_list.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>

#include "base/user_error.h"

namespace moasem::file_tools {
namespace {

constexpr std::string_view kExample = "예: 1-3, 5, 8-";

// Works in three passes: unify the separators, drop spaces next to a dash, then split. "1 - 3, 5"
// becomes "1-3, 5" and then the tokens "1-3" and "5".
std::vector<std::string> tokensOf(std::string_view text) {
  // Full-width comma and the Unicode spaces become separators; spaces
  // around "-" and "~" are dropped first.
  std::string plain;
  for (std::size_t i = 0; i < text.size();) {
    if (text.substr(i).starts_with("，")) {
      plain += ',';
      // The full-width comma and the ideographic space each take three bytes in UTF-8, so the
      // index skips all three.
      i += 3;
    } else if (text.substr(i).starts_with("\u3000")) {
      plain += ' ';
      i += 3;
    } else {
      plain += text[i++];
    }
  }
  std::string joined;
  for (std::size_t i = 0; i < plain.size(); ++i) {
    const char c = plain[i];
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      std::size_t next = plain.find_first_not_of(" \t\r\n", i);
      bool beforeDash = next != std::string::npos && (plain[next] == '-' || plain[next] == '~');
      bool afterDash = !joined.empty() && (joined.back() == '-' || joined.back() == '~');
      if (!beforeDash && !afterDash) joined += ' ';
      continue;
    }
    joined += c;
  }
  std::vector<std::string> tokens;
  std::string current;
  for (char c : joined) {
    if (c == ',' || c == ' ') {
      // Separators in a row, like the comma and space in "3, 5", leave an empty token between
      // them, which is dropped.
      if (!current.empty()) tokens.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) tokens.push_back(current);
  return tokens;
}

std::optional<long long> numberOf(std::string_view digits) {
  // Nine digits at most keep the value below 1,000,000,000, so the sum cannot overflow. Leading
  // zeros count towards the nine.
  if (digits.empty() || digits.size() > 9) return std::nullopt;
  long long n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n;
}

}  // namespace

std::vector<int> parsePageList(std::string_view text, int pageCount) {
  std::vector<std::string> tokens = tokensOf(text);
  if (tokens.empty()) throw UserError("페이지를 적어 주세요. " + std::string(kExample));
  std::set<int> pages;
  for (const std::string& token : tokens) {
    // Only the first dash splits the token: "1-2-3" gives "1" and "2-3", and the second half then
    // fails as a number.
    const std::size_t dash = token.find_first_of("-~");
    long long first = 0, last = 0;
    auto unreadable = [&token] { return UserError("「" + token + "」 부분을 알아볼 수 없어요. " + std::string(kExample)); };
    if (dash == std::string::npos) {
      auto n = numberOf(token);
      if (!n) throw unreadable();
      first = last = *n;
    } else {
      std::string_view left = std::string_view(token).substr(0, dash);
      std::string_view right = std::string_view(token).substr(dash + 1);
      if (left.empty() && right.empty()) throw unreadable();
      auto a = left.empty() ? std::optional<long long>(1) : numberOf(left);
      auto b = right.empty() ? std::optional<long long>(pageCount) : numberOf(right);
      if (!a || !b) throw unreadable();
      // An open range that starts past the end is swapped too: "12-" in a 10-page file becomes 10
      // to 12, and the check against pageCount refuses it.
      first = std::min(*a, *b);
      last = std::max(*a, *b);
    }
    // Both limits are checked before the loop, which keeps it within pageCount steps and makes the
    // cast to int lossless.
    if (first < 1) throw UserError("페이지는 1부터 적어 주세요.");
    if (last > pageCount) throw UserError("이 파일은 " + std::to_string(pageCount) + "쪽까지 있어요. 「" + token + "」 부분을 고쳐 주세요.");
    for (long long p = first; p <= last; ++p) pages.insert(static_cast<int>(p));
  }
  return {pages.begin(), pages.end()};
}

// A 4000×3000 image with LongSide and 1000 gets the factor 0.25 and becomes 1000×750. With 8000
// the factor is 2, which is held at 1 unless enlarging is allowed.
PixelSize fitSize(PixelSize image, FitMode mode, double value, bool enlarge) {
  double factor = 1;
  const double longer = static_cast<double>(std::max(image.width, image.height));
  if (mode == FitMode::LongSide && longer > 0) factor = value / longer;
  if (mode == FitMode::Percent) factor = value / 100;
  if (!std::isfinite(factor) || factor <= 0) factor = 1;
  if (!enlarge) factor = std::min(factor, 1.0);
  // A thin picture could round to nothing: a side of 1 at factor 0.1 rounds to 0 and is raised to
  // 1.
  auto side = [factor](std::int64_t n) { return std::max<std::int64_t>(1, std::llround(static_cast<double>(n) * factor)); };
  return {side(image.width), side(image.height)};
}

PagePlacement photoPage(PixelSize image, bool a4) {
  // At least 1, so the divisions below cannot divide by zero.
  const double w = static_cast<double>(std::max<std::int64_t>(1, image.width));
  const double h = static_cast<double>(std::max<std::int64_t>(1, image.height));
  if (!a4) return {w, h, 0, 0, w, h};
  constexpr double kShort = 595.28, kLong = 841.89, kMargin = 28;
  const bool landscape = w > h;
  PagePlacement page;
  page.pageWidth = landscape ? kLong : kShort;
  page.pageHeight = landscape ? kShort : kLong;
  // The tighter side decides. A 2000×1000 picture on landscape A4 has 785.89×539.28 points
  // available, so the scale is about 0.393 and it becomes 785.89 wide and about 392.9 high. The
  // scale is not held at 1, so small pictures grow to fill the page.
  const double scale = std::min((page.pageWidth - 2 * kMargin) / w, (page.pageHeight - 2 * kMargin) / h);
  page.width = w * scale;
  page.height = h * scale;
  page.x = (page.pageWidth - page.width) / 2;
  page.y = (page.pageHeight - page.height) / 2;
  return page;
}

}  // namespace moasem::file_tools
