#pragma once
// The assistant's memory: short notes the user asked it to keep.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.h"

namespace moasem {

struct MemoryNote {
  std::string id;    // at most 40 characters
  std::string text;  // white space collapsed, at most 300 characters, trimmed
  std::string on;    // "YYYY-MM-DD" or empty
  bool operator==(const MemoryNote&) const = default;
};

inline constexpr std::size_t kMemoryNoteIdMaxLength = 40;
inline constexpr std::size_t kMemoryNoteTextMaxLength = 300;
inline constexpr std::size_t kMemoryNoteLimit = 100;

// The form a note's text is kept in (also used to spot repeats).
std::string normalizedMemoryText(std::string_view text);

// Entries without id or text and repeats of an earlier text are dropped; the
// first 100 stay.
std::vector<MemoryNote> memoryNotesFromJson(const Json& value);
Json memoryNotesToJson(const std::vector<MemoryNote>& notes);
std::vector<MemoryNote> cleanMemoryNotes(const std::vector<MemoryNote>& notes);

// Each new text not already present is appended with an id from `newId` and
// the date `today`; the newest 100 notes stay.
std::vector<MemoryNote> addMemoryNotes(const std::vector<MemoryNote>& notes, const std::vector<std::string>& texts, std::string_view today,
                                       const std::function<std::string()>& newId);
std::vector<MemoryNote> deleteMemoryNote(const std::vector<MemoryNote>& notes, std::string_view id);

}  // namespace moasem
