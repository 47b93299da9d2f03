#pragma once
// A block of account rows pasted from a spreadsheet (names, banks, account
// numbers, holders, business numbers), read line by line and matched to
// this season's agencies and broadcasters, with what writing it would change.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ordered_map.h"

namespace moasem {

enum class PasteTargetKind { agency, bj };

// Who an account can be written to: the named agencies first, then the
// settlement rows that are not the unassigned group.
struct PasteTarget {
  PasteTargetKind kind = PasteTargetKind::bj;
  std::string name;
  std::string account;
  std::string bizNo;
};

enum class PasteStatus { added, changed, same, notFound, unreadable };
std::string_view pasteStatusText(PasteStatus status);   // "new", "changed", "same", "notFound", "unreadable"
std::string_view pasteStatusLabel(PasteStatus status);  // "새로 넣기", …

// One line of the block as read (named apart from the pasted transfer list's lines of outputs/bank).
struct PastedAccount {
  std::int64_t line = 0;  // 1-based, as pasted (blank lines counted)
  std::string name;
  std::optional<std::size_t> target;  // index into the targets
  std::string account;                // standard account text, or the text as written when unreadable
  std::string bizNo;
  PasteStatus status = PasteStatus::unreadable;
  std::vector<std::string> issues;  // account warnings of a readable account
};

// The cells of one line: at tabs, else at commas, else the first word and
// the rest. Trimmed.
std::vector<std::string> pasteCells(std::string_view line);

// Three digits, two digits and five digits, with or without dashes.
bool looksLikeBizNo(std::string_view cell);

// `aliases`: same-person merges, a name → the name it is merged into.
std::vector<PastedAccount> readPastedAccounts(std::string_view text, const std::vector<PasteTarget>& targets,
                                              const OrderedMap<std::string, std::string>& aliases);

// What the lines would write: per target the last line naming it, kept only
// when it is new or changed; in target order.
struct PasteWrite {
  std::size_t target = 0;
  std::optional<std::string> account;  // present fields only
  std::optional<std::string> bizNo;
};
std::vector<PasteWrite> pasteWrites(const std::vector<PastedAccount>& lines, std::size_t targetCount);

}  // namespace moasem
