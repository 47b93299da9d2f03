/*
 * Builds the JSON answers a session gives about its import and its settlement. The long lists are
 * cut out of the import answer and replaced by counts, and the page functions then hand out slices
 * of those lists from the same ImportResult. The settlement is written as text straight into the
 * answer, and the tree forms are parsed back from that text. In a session that answers changes,
 * writing a settlement also updates the session's record of what was last told, so the order and
 * number of these calls matter.
 */
#include "session/answers.h"

#include <algorithm>

#include "base/json_writer.h"
#include "engine/import/file_name_rules.h"
#include "engine/import/import_json.h"
#include "engine/import/import_messages.h"
#include "engine/import/usability_check.h"
#include "engine/payout/payout_json.h"
#include "engine/payout/settlement_changes.h"
#include "session/screen_calls.h"
#include "session/session_error.h"
#include "workspace/records/payout_state.h"

namespace moasem::session {
namespace {

// The summary's JSON is written by the import's own writer, given a summary
// of just the part wanted: a copy of the totals without the long lists.
DonationSummary summaryWithout(const DonationSummary& summary) {
  // Fields are copied one by one so that the donors and issues stay behind without ever being
  // copied. A field added to GroupTotal must be added here too, or the answer shows its default
  // value.
  DonationSummary out;
  out.totals = summary.totals;
  out.groups.reserve(summary.groups.size());
  for (const auto& group : summary.groups) {
    GroupTotal copy;
    copy.name = group.name;
    copy.isRepresentative = group.isRepresentative;
    copy.isUnassigned = group.isUnassigned;
    copy.count = group.count;
    copy.uniqueSubjects = group.uniqueSubjects;
    copy.totalAmount = group.totalAmount;
    copy.totalAmount2 = group.totalAmount2;
    copy.bySource = group.bySource;
    out.groups.push_back(std::move(copy));
  }
  return out;
}

Json fileCardsJson(const MergedImport& merged, const std::string& seasonPlatform, double unitKrw) {
  Json files = Json::array();
  std::vector<std::string> names;
  // Each file gets its own messages by index, while the date gaps are worked out from all the
  // names together, after the loop.
  for (std::size_t i = 0; i < merged.files.size(); ++i) {
    files.push_back(importedFileMessages(merged, i, seasonPlatform, unitKrw));
    names.push_back(merged.files[i].name);
  }
  return Json{{"files", std::move(files)}, {"dateGaps", fileDateGapMessages(names)}};
}

}  // namespace

Json importViewJson(const ImportResult& result) {
  // The side tables are small; the rows, skipped lines, donors and issues go
  // through the paging operations.
  ImportResult view;
  // Copied member by member for the same reason as in summaryWithout: rows and skippedRows are
  // never duplicated. A new member of ImportResult reaches the screen only if it is copied here.
  view.headers = result.headers;
  view.mapping = result.mapping;
  view.contribution = result.contribution;
  view.unitKrw = result.unitKrw;
  view.streamDonate = result.streamDonate;
  view.result = summaryWithout(result.result);
  view.rowCount = result.rowCount;
  view.readCount = result.readCount;
  view.skipped = result.skipped;
  view.unread = result.unread;
  view.totalUnits = result.totalUnits;
  view.sourceTotals = result.sourceTotals;
  view.groupSources = result.groupSources;
  view.groupSites = result.groupSites;
  view.rounds = result.rounds;
  // The min keeps the end iterator inside a short list: 30 donations are all copied, of 250 only
  // the first 100.
  view.unassigned.assign(result.unassigned.begin(),
                         result.unassigned.begin() + static_cast<std::ptrdiff_t>(std::min(result.unassigned.size(), kUnassignedInAnswer)));
  view.fileRanks = result.fileRanks;
  view.roundBjs = result.roundBjs;
  view.roundDates = result.roundDates;
  view.merged = result.merged;
  view.skippedAliases = result.skippedAliases;
  view.performers = result.performers;
  view.excluded = result.excluded;
  Json out = toJson(view);
  // The view never got these lists, so toJson wrote them empty. They are taken out, because an
  // empty list would read as a file without rows.
  out.erase("rows");
  out.erase("skippedRows");
  // In the declared order: the counts right after the first page.
  Json ordered = Json::object();
  for (auto it = out.begin(); it != out.end(); ++it) {
    ordered[it.key()] = std::move(it.value());
    if (it.key() == "unassigned") {
      std::int64_t assigned = 0;
      // Counted over the full list, not the shortened one in the view: with 250 donations of which
      // 40 are assigned, the answer says 250 and 40 although it carries 100.
      for (const auto& u : result.unassigned) assigned += u.assignedTo ? 1 : 0;
      ordered["unassignedCount"] = result.unassigned.size();
      ordered["unassignedAssigned"] = assigned;
    }
  }
  out = std::move(ordered);
  // Taken only after out was replaced, since a reference into the earlier tree would point at
  // moved-out values.
  Json& summary = out["result"];
  summary.erase("issues");
  summary["issueCount"] = result.result.issues.size();
  Json& groups = summary["groups"];
  // The view's groups were copied one for one and in order, so index i names the same group in
  // both. The count has to come from the full result, as the copy has no donors.
  for (std::size_t i = 0; i < groups.size(); ++i) {
    groups[i].erase("donors");
    groups[i]["donorCount"] = result.result.groups[i].donors.size();
  }
  // Keep the declared order: issueCount after groups, before totals.
  Json summaryOrdered = Json::object();
  // Only these three members survive the rebuild; another member of the summary's JSON would have
  // to be moved over here as well.
  summaryOrdered["groups"] = std::move(summary["groups"]);
  summaryOrdered["issueCount"] = summary["issueCount"];
  summaryOrdered["totals"] = std::move(summary["totals"]);
  summary = std::move(summaryOrdered);
  return out;
}

namespace {

// The lean form: the change since the last answer when the reader holds a
// settlement, else the whole one; the state likewise.
void writeAnswerChanges(JsonWriter& w, const Session& session, bool withState) {
  // The session is const, but this record of what the reader holds is updated below. Each call
  // counts as an answer given, so its text must reach the reader: the next change is based on it.
  AnsweredSettlement& told = session.answered();
  const std::int64_t revision = told.revision + 1;
  std::shared_ptr<const SettlementResult> now = session.sharedSettlement();
  // A change needs both ends. The first answer, an answer without a settlement and the first one
  // after that are written whole.
  const bool asChange = now && told.result;
  if (asChange) {
    w.key("change");
    writeSettlementChange(w, *told.result, *now, told.revision, revision);
  } else {
    w.key("result");
    if (now) writeSettlementResult(w, *now);
    else w.value(nullptr);
  }
  w.member("passKey", session.passKey());
  if (withState) {
    // The state has a base of its own, because answers without the state do not move it. If the
    // state was last told in revision 3 and answers 4 and 5 left it out, answer 6 carries the
    // state change with base 3.
    if (told.state) {
      Json change = payoutStateChange(*told.state, session.state());
      change["base"] = told.stateRevision;
      w.member("stateChange", change);
    } else {
      w.member("state", payoutStateToText(session.state()));
    }
    told.state = session.sharedState();
    told.stateRevision = revision;
  }
  // For a change, both revision numbers were already given to writeSettlementChange.
  if (!asChange) w.member("revision", revision);
  // Recorded last, because the change above is computed against the old result and revision; set
  // earlier, the new settlement would be compared with itself.
  told.revision = revision;
  told.result = std::move(now);
}

}  // namespace

std::string settlementAnswerText(const Session& session, bool withState) {
  std::string out;
  JsonWriter w(out);
  w.beginObject();
  if (session.answersChanges()) {
    writeAnswerChanges(w, session, withState);
  } else {
    // The plain form writes everything each time and leaves the record of told answers alone.
    w.key("result");
    if (const SettlementResult* result = session.settlement()) writeSettlementResult(w, *result);
    else w.value(nullptr);
    w.member("passKey", session.passKey());
    if (withState) w.member("state", payoutStateToText(session.state()));
  }
  w.endObject();
  w.flush();  // the writer hands its text on in pieces
  return out;
}

// Through the text, so that a session answering changes records what it told.
Json settlementAnswerJson(const Session& session, bool withState) { return parseJsonOrDiscard(settlementAnswerText(session, withState)); }

namespace {

// Every member of the import answer but its settlement.
Json importAnswerParts(const Session& session) {
  // Without an import or a computed result the members stay present as null, so a reader finds the
  // same keys in every answer.
  Json out = Json::object();
  const MergedImport* merged = session.merged();
  const ImportResult* computed = session.computed();
  out["file"] = merged ? Json{{"name", merged->name}} : Json(nullptr);
  out["imported"] = merged ? toJson(*merged) : Json(nullptr);
  out["cards"] = merged ? fileCardsJson(*merged, session.importOptions().platform, shownUnitKrw(session)) : Json(nullptr);
  out["computed"] = computed ? importViewJson(*computed) : Json(nullptr);
  out["computeError"] = session.computeError() ? Json(*session.computeError()) : Json(nullptr);
  Json problem = nullptr;
  // Judged only when there is both a merged text and a result computed from it; otherwise the
  // problem stays null.
  if (merged && computed)
    if (auto found = importUsabilityProblem(merged->text, *computed)) problem = Json{{"problem", *found}, {"message", usabilityFailureText(*found)}};
  out["problem"] = std::move(problem);
  out["fileSeason"] = merged && !merged->files.empty() ? seasonNameFromFileName(merged->files.front().name) : "";
  return out;
}

}  // namespace

// Goes through the text form and so counts as a settlement told. For one answer call either this
// or importAnswerText, not both.
Json importAnswerJson(const Session& session) { return parseJsonOrDiscard(importAnswerText(session)); }

std::string importAnswerText(const Session& session) {
  std::string out;
  JsonWriter w(out);
  w.beginObject();
  const Json parts = importAnswerParts(session);
  for (auto it = parts.begin(); it != parts.end(); ++it) w.key(it.key()).value(it.value());
  // Already JSON text, so it goes in raw; written as a value it would become a quoted string. The
  // state is left out, so its base revision does not move.
  w.key("settlement").raw(settlementAnswerText(session, false));
  w.endObject();
  w.flush();  // the writer hands its text on in pieces
  return out;
}

// Negative numbers count as 0 and an offset past the end gives an empty page: of 250 entries,
// offset 200 with limit 100 gives 200 to 250, and offset 300 gives 250 to 250. The count is capped
// at the total before it is added, so a huge limit cannot wrap the sum.
PageBounds pageBounds(std::size_t total, std::int64_t offset, std::int64_t limit) {
  const std::size_t begin = std::min(total, static_cast<std::size_t>(std::max<std::int64_t>(0, offset)));
  const std::size_t count = static_cast<std::size_t>(std::max<std::int64_t>(0, limit));
  return {begin, std::min(total, begin + std::min(count, total))};
}

// Without a group the page is cut straight from the rows. With one, all rows are scanned, and an
// unknown group gives a total of 0 and no rows instead of an error.
Json rowsPageJson(const ImportResult& result, const std::optional<std::string>& group, std::int64_t offset, std::int64_t limit) {
  Json rows = Json::array();
  std::size_t total = 0;
  if (!group) {
    total = result.rows.size();
    PageBounds page = pageBounds(total, offset, limit);
    for (std::size_t i = page.begin; i < page.end; ++i) rows.push_back(toJson(result.rows[i]));
  } else {
    std::size_t wanted = 0;
    // Unassigned rows belong to the group "(미지정)".
    const bool unassigned = *group == "(미지정)";
    for (const auto& row : result.rows) {
      if (unassigned ? !row.group.empty() : row.group != *group) continue;
      // At this point total is the row's position within its group. With offset 2 and limit 2,
      // matches 0 and 1 are only counted, 2 and 3 are added, and later ones are only counted
      // again.
      if (total >= static_cast<std::size_t>(std::max<std::int64_t>(0, offset)) &&
          wanted < static_cast<std::size_t>(std::max<std::int64_t>(0, limit))) {
        rows.push_back(toJson(row));
        ++wanted;
      }
      // Counting goes on after the page is full, as the answer reports the size of the whole
      // group.
      ++total;
    }
  }
  return Json{{"total", total}, {"rows", std::move(rows)}};
}

Json donorsPageJson(const ImportResult& result, const std::string& group, std::int64_t offset, std::int64_t limit) {
  auto found = std::find_if(result.result.groups.begin(), result.result.groups.end(), [&group](const GroupTotal& g) { return g.name == group; });
  if (found == result.result.groups.end()) throw SessionError(kInternal, "no group named " + group);
  PageBounds page = pageBounds(found->donors.size(), offset, limit);
  // The slice is wrapped in a summary with a single group, so that the import's own writer gives
  // donors the same form as everywhere else.
  DonationSummary one;
  GroupTotal part;
  part.donors.assign(found->donors.begin() + static_cast<std::ptrdiff_t>(page.begin), found->donors.begin() + static_cast<std::ptrdiff_t>(page.end));
  one.groups.push_back(std::move(part));
  Json donors = std::move(toJson(one)["groups"][0]["donors"]);
  return Json{{"total", found->donors.size()}, {"donors", std::move(donors)}};
}

Json issuesPageJson(const ImportResult& result, std::int64_t offset, std::int64_t limit) {
  const auto& issues = result.result.issues;
  PageBounds page = pageBounds(issues.size(), offset, limit);
  DonationSummary part;
  part.issues.assign(issues.begin() + static_cast<std::ptrdiff_t>(page.begin), issues.begin() + static_cast<std::ptrdiff_t>(page.end));
  return Json{{"total", issues.size()}, {"issues", std::move(toJson(part)["issues"])}};
}

// Offsets count from the start of the full list, so a reader holding the first 100 from the import
// answer continues at offset 100.
Json unassignedPageJson(const ImportResult& result, std::int64_t offset, std::int64_t limit) {
  PageBounds page = pageBounds(result.unassigned.size(), offset, limit);
  ImportResult part;
  part.unassigned.assign(result.unassigned.begin() + static_cast<std::ptrdiff_t>(page.begin),
                         result.unassigned.begin() + static_cast<std::ptrdiff_t>(page.end));
  return Json{{"total", result.unassigned.size()}, {"donations", std::move(toJson(part)["unassigned"])}};
}

Json skippedPageJson(const ImportResult& result, std::int64_t offset, std::int64_t limit) {
  PageBounds page = pageBounds(result.skippedRows.size(), offset, limit);
  ImportResult part;
  part.skippedRows.assign(result.skippedRows.begin() + static_cast<std::ptrdiff_t>(page.begin),
                          result.skippedRows.begin() + static_cast<std::ptrdiff_t>(page.end));
  return Json{{"total", result.skippedRows.size()}, {"rows", std::move(toJson(part)["skippedRows"])}};
}

}  // namespace moasem::session
