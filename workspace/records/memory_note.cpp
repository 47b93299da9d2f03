/*
 * Keeps a list of short notes and avoids storing the same text twice. Both ways in,
 * memoryNotesFromJson for stored notes and addMemoryNotes for new ones, bring a text into its
 * normalized form before comparing it with those already taken. Adding and deleting return a new
 * list and leave the given one as it was.
 */
#include "workspace/records/memory_note.h"

#include <algorithm>

#include "base/text.h"
#include "engine/common/date_text.h"
#include "engine/common/json_clean.h"
#include "workspace/records/record_text.h"

namespace moasem {
namespace {

bool hasText(const std::vector<MemoryNote>& notes, const std::string& text) {
  return std::any_of(notes.begin(), notes.end(), [&](const MemoryNote& n) { return n.text == text; });
}

}  // namespace

// Collapsing first lets the limit count the shortened text; trimming last also removes a space the
// cut leaves at the end.
std::string normalizedMemoryText(std::string_view text) { return trim(cutToCodePoints(collapseWhiteSpace(text), kMemoryNoteTextMaxLength)); }

std::vector<MemoryNote> memoryNotesFromJson(const Json& value) {
  std::vector<MemoryNote> notes;
  if (!value.is_array()) return notes;
  for (const auto& entry : value) {
    // Counts notes kept, not entries read, so dropped entries use up none of the 100.
    if (notes.size() == kMemoryNoteLimit) break;
    std::string id = cutToCodePoints(cleanText(jsonField(entry, "id")), kMemoryNoteIdMaxLength);
    std::string text = normalizedMemoryText(cleanText(jsonField(entry, "text")));
    if (id.empty() || text.empty() || hasText(notes, text)) continue;
    std::string on = cleanText(jsonField(entry, "on"));
    // A bad date is blanked; the note stays.
    if (!isRealCalendarDate(on)) on.clear();
    notes.push_back({std::move(id), std::move(text), std::move(on)});
  }
  return notes;
}

Json memoryNotesToJson(const std::vector<MemoryNote>& notes) {
  Json out = Json::array();
  for (const auto& n : notes) out.push_back(Json{{"id", n.id}, {"text", n.text}, {"on", n.on}});
  return out;
}

std::vector<MemoryNote> cleanMemoryNotes(const std::vector<MemoryNote>& notes) { return memoryNotesFromJson(memoryNotesToJson(notes)); }

std::vector<MemoryNote> addMemoryNotes(const std::vector<MemoryNote>& notes, const std::vector<std::string>& texts, std::string_view today,
                                       const std::function<std::string()>& newId) {
  std::vector<MemoryNote> out = notes;
  for (const auto& raw : texts) {
    std::string text = normalizedMemoryText(raw);
    // Compared with `out`, so a repeat within `texts` is caught too, and `newId` runs only for a
    // note that is added.
    if (text.empty() || hasText(out, text)) continue;
    out.push_back({newId(), std::move(text), std::string(today)});
  }
  // The oldest notes are at the front: with 103 notes the first 3 go.
  if (out.size() > kMemoryNoteLimit) out.erase(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(out.size() - kMemoryNoteLimit));
  return out;
}

std::vector<MemoryNote> deleteMemoryNote(const std::vector<MemoryNote>& notes, std::string_view id) {
  std::vector<MemoryNote> out;
  for (const auto& n : notes)
    if (n.id != id) out.push_back(n);
  return out;
}

}  // namespace moasem
