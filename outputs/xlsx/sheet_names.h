#pragma once
// Sheet names from free text (broadcaster and group names). A spreadsheet
// program refuses a workbook whose sheet names hold [ ] : * ? / \, begin or
// end with an apostrophe, pass 31 characters or repeat (ignoring case).

#include <cstddef>
#include <set>
#include <string>
#include <string_view>

namespace moasem::xlsx {

inline constexpr std::size_t kMaxSheetNameLength = 31;  // UTF-16 units

// The forbidden characters become spaces, runs of white space one space, the
// result is trimmed (apostrophes at either end too) and cut to maxLength;
// emptyName when nothing is left.
std::string sanitizeSheetName(std::string_view raw, std::size_t maxLength = kMaxSheetNameLength, std::string_view emptyName = "Sheet");

// Empty when the name can be written as it is, else the reason.
std::string sheetNameProblem(std::string_view name);

// Hands out sanitised names that are unique within one workbook: a name
// already taken gets " (2)", " (3)", … with its base shortened so the whole
// stays within maxLength.
class SheetNamer {
 public:
  explicit SheetNamer(std::size_t maxLength = kMaxSheetNameLength, std::string emptyName = "Sheet");
  // Marks a name as taken (e.g. a fixed sheet such as "개요").
  void reserve(std::string_view name);
  bool taken(std::string_view name) const;
  std::string take(std::string_view raw);

 private:
  std::size_t maxLength_;
  std::string emptyName_;
  std::set<std::string> taken_;  // case-folded
};

}  // namespace moasem::xlsx
