#pragma once
// The JSON of the session's answers (their records are declared in
// schema/answer_types.cpp): what a screen shows, never the whole data.

#include <cstdint>

#include "base/json.h"
#include "session/session.h"

namespace moasem::session {

// The ImportResult without rows, skipped lines, donor lists and issues.
Json importViewJson(const ImportResult& result);
// The answers as JSON text, the settlement streamed (no tree of its rows):
// what the operations answer.
std::string settlementAnswerText(const Session& session, bool withState);
std::string importAnswerText(const Session& session);
// The same answers as trees, for callers that read or nest them.
Json settlementAnswerJson(const Session& session, bool withState);
Json importAnswerJson(const Session& session);

// A page [offset, offset + limit) of a list, clamped to it.
struct PageBounds {
  std::size_t begin = 0;
  std::size_t end = 0;
};
PageBounds pageBounds(std::size_t total, std::int64_t offset, std::int64_t limit);

Json rowsPageJson(const ImportResult& result, const std::optional<std::string>& group, std::int64_t offset, std::int64_t limit);
// Throws SessionError(internal) for a group the summary does not have.
Json donorsPageJson(const ImportResult& result, const std::string& group, std::int64_t offset, std::int64_t limit);
Json issuesPageJson(const ImportResult& result, std::int64_t offset, std::int64_t limit);
Json unassignedPageJson(const ImportResult& result, std::int64_t offset, std::int64_t limit);
// How many ownerless donations an import answer carries in full.
inline constexpr std::size_t kUnassignedInAnswer = 100;
Json skippedPageJson(const ImportResult& result, std::int64_t offset, std::int64_t limit);

}  // namespace moasem::session
