#pragma once
// Records of the donation import: the files handed in, the merged table, the
// column meanings, the parsed rows and their totals. Amounts are units
// (hearts/balloons on heart platforms, won on won platforms); only the
// settlement turns units into won.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ordered_map.h"
#include "base/services.h"
#include "engine/import/row_cells.h"
#include "engine/import/row_passthrough.h"
#include "engine/import/row_text.h"

namespace moasem {

// One chosen or dropped file: bytes for a name ending in .xlsx
// (case-insensitive), decoded text (decodeDonationText) for every other file.
struct DonationFile {
  std::string name;  // without directories
  std::optional<Bytes> bytes;
  std::optional<std::string> text;
};

enum class ColumnRole { group, subject, amount, amount2, score, timestamp, source, passthrough, ignore };

// In the order the column-mapping editor lists them.
inline constexpr std::array<ColumnRole, 9> kColumnRoles = {ColumnRole::group,   ColumnRole::subject,     ColumnRole::amount,
                                                           ColumnRole::amount2, ColumnRole::score,       ColumnRole::timestamp,
                                                           ColumnRole::source,  ColumnRole::passthrough, ColumnRole::ignore};

std::string_view columnRoleName(ColumnRole role);   // "group", "amount2", …
std::string_view columnRoleLabel(ColumnRole role);  // "참여BJ / 그룹", …
std::optional<ColumnRole> columnRoleFromName(std::string_view name);

// Trimmed header text → role; a header without an entry counts as ignore.
using ColumnMapping = OrderedMap<std::string, ColumnRole>;

enum class ContributionMode { none, amountPlusBonus, column };
std::string_view contributionModeName(ContributionMode mode);  // "none", "amount+bonus", "column"

struct DonationRowFlags {
  bool corrected = false;
  bool negativeScore = false;
};

struct DonationRow {
  // Every member has its default below: made through this constructor, a
  // row is not cleared byte by byte first, as one without a constructor of
  // its own would be by emplace_back() (a cost on each of a file's rows).
  DonationRow() {}
  std::int64_t rowIndex = 0;  // 1 = first data line of the merged table
  // Texts as read are views of the row's table (RowText): a row carries no
  // copy of them. The group is worked out (normalised, or set by a merge or
  // an assignment), so it is a text of its own.
  RowText groupRaw;   // empty when the cell reads as unassigned
  std::string group;  // normalised; empty when unassigned
  RowText rank;       // job title in leading parentheses
  RowText subjectId;
  RowText subjectNick;
  std::int64_t amount = 0;
  std::int64_t amount2 = 0;
  std::optional<std::int64_t> score;
  std::optional<RowText> timestamp;  // absent when there is no timestamp column
  RowText source;
  RowPassthrough passthrough;
  DonationRowFlags flags;
  bool representative = false;  // written to JSON only when true
  RowCells raw;
};

// Reasons: "no-amount", "invalid-amount", "other-platform", "not-unit".
struct SkippedRow {
  std::int64_t rowIndex = 0;
  std::string reason;
  std::string raw;  // cells joined by ","
};

// Types: "음수보정", "수정행", "미지정", "중복추정".
struct ImportIssue {
  std::int64_t rowIndex = 0;
  std::string type;
  std::string group;    // the row's group or "(미지정)"
  std::string subject;  // nick, else id
  std::int64_t amount = 0;
  std::string note;
};

struct SourceTally {
  std::int64_t amount = 0;
  std::int64_t amount2 = 0;
  std::int64_t count = 0;  // rows with a positive amount
  bool operator==(const SourceTally&) const = default;
};

struct DonorTotal {
  std::int64_t rank = 0;  // 1-based after sorting
  std::string id;
  std::string nick;  // last non-empty nick seen
  std::int64_t amount = 0;
  std::int64_t amount2 = 0;
  std::int64_t count = 0;  // rows with a positive amount
  OrderedMap<std::string, std::int64_t> bySource;
  double sharePct = 0;  // one decimal
};

struct GroupTotal {
  std::string name;  // "(미지정)" for unassigned rows
  bool isRepresentative = false;
  bool isUnassigned = false;
  std::int64_t count = 0;
  std::int64_t uniqueSubjects = 0;
  std::int64_t totalAmount = 0;
  std::int64_t totalAmount2 = 0;
  OrderedMap<std::string, SourceTally> bySource;
  std::vector<DonorTotal> donors;  // largest amount first, ties first-seen
};

struct DonationTotals {
  std::int64_t count = 0;
  std::int64_t uniqueSubjects = 0;  // distinct donor ids over all groups
  std::int64_t totalAmount = 0;
  std::int64_t totalAmount2 = 0;
  std::int64_t groupCount = 0;
};

struct DonationSummary {
  std::vector<GroupTotal> groups;  // largest totalAmount first, ties first-seen
  std::vector<ImportIssue> issues;
  DonationTotals totals;
};

struct StreamDonateCategoryMix {
  std::int64_t rows = 0;
  std::int64_t won = 0;  // signed sum of 금액
  bool operator==(const StreamDonateCategoryMix&) const = default;
};

// Stream-donate categories: "panda", "youtube", "account", "chzzk", "other".
struct StreamDonateMix {
  StreamDonateCategoryMix panda;
  StreamDonateCategoryMix youtube;
  StreamDonateCategoryMix account;
  StreamDonateCategoryMix chzzk;
  StreamDonateCategoryMix other;
  std::vector<std::string> otherCodes;  // codes that fell into other, first seen first
  bool operator==(const StreamDonateMix&) const = default;
};

struct SummaryMismatch {
  std::string name;
  std::int64_t summary = 0;
  std::int64_t rows = 0;
};

struct SummaryUnassigned {
  std::int64_t count = 0;
  std::int64_t amount = 0;
};

// A workbook's per-streamer summary sheet compared with its donation rows.
struct SummaryCheck {
  std::string sheet;
  std::int64_t compared = 0;
  std::int64_t matched = 0;
  std::vector<SummaryMismatch> mismatches;
  SummaryUnassigned unassigned;
  std::optional<std::int64_t> summaryTotal;
};

struct FileStreamDonate {
  std::optional<std::string> platform;  // detected category
  StreamDonateMix mix;
};

struct FileDuplicates {
  std::int64_t rows = 0;
  std::int64_t amount = 0;  // sum of the dropped lines' amount cells
  std::string sameAs;       // the file that already holds them
  bool whole = false;       // nothing of this file was left
  bool within = false;      // this file lies wholly inside a larger file
};

struct ImportedFile {
  std::string name;
  std::string kind;                  // "xlsx" or "csv"
  std::optional<std::string> sheet;  // xlsx: the chosen sheet
  std::int64_t rows = 0;             // data rows kept
  std::int64_t skipped = 0;          // empty and total rows dropped while reading
  std::optional<std::string> round;
  std::optional<SummaryCheck> summary;  // xlsx only
  bool noDonorId = false;               // written to JSON only when true
  std::optional<FileStreamDonate> streamDonate;
  std::optional<FileDuplicates> duplicates;  // set by the merge
  std::int64_t replaced = 0;                 // characters the decoding could not read (U+FFFD); JSON only when > 0
};

struct MergedImport {
  std::string name;
  std::string text;                 // the merged table as CSV
  std::vector<ImportedFile> files;  // in the order chosen
  std::vector<std::string> rounds;  // round order
  std::vector<std::string> representatives;
  std::optional<std::string> sdPlatform;
};

struct ImportOptions {
  bool includeRepresentative = true;
  bool includeUnassigned = false;
  std::optional<std::vector<std::string>> rounds;  // absent = all
  OrderedMap<std::string, std::string> assign;     // ownerless donation key → BJ name
  std::vector<std::string> representatives;
  OrderedMap<std::string, std::string> aliases;  // same-person merges: group → target
  std::string platform;                          // enabled season platform or ""
  std::vector<std::string> exclude;              // performers left out
};

struct ImportStreamDonate {
  StreamDonateMix mix;
  std::optional<std::string> detected;
  std::optional<std::string> used;
};

struct UnreadCounts {
  std::int64_t bad = 0;      // "invalid-amount"
  std::int64_t notUnit = 0;  // "not-unit"
};

struct SiteTally {
  std::int64_t units = 0;
  std::int64_t count = 0;
};

struct UnassignedDonation {
  std::string key;
  std::string round;
  std::string time;
  std::string nick;
  std::int64_t amount = 0;
  std::string source;
  std::optional<std::string> assignedTo;
};

struct MergedAlias {
  std::vector<std::string> names;  // names merged into the group
  std::int64_t count = 0;
  std::int64_t units = 0;
};

struct PerformerTally {
  std::int64_t count = 0;
  std::int64_t units = 0;
};

struct Performer {
  std::string name;
  std::int64_t count = 0;
  std::int64_t units = 0;
};

struct ImportResult {
  std::vector<std::string> headers;
  ColumnMapping mapping;
  ContributionMode contribution = ContributionMode::none;
  std::optional<std::int64_t> unitKrw;             // 100 when stream-donate 팬더티비 won became hearts
  std::optional<ImportStreamDonate> streamDonate;  // stream-donate tables only
  DonationSummary result;
  std::vector<DonationRow> rows;
  std::int64_t rowCount = 0;
  std::int64_t readCount = 0;  // rows parsed before round filter and exclusions
  std::int64_t skipped = 0;    // number of skippedRows
  std::vector<SkippedRow> skippedRows;
  UnreadCounts unread;
  std::int64_t totalUnits = 0;
  OrderedMap<std::string, SourceTally> sourceTotals;
  OrderedMap<std::string, OrderedMap<std::string, SourceTally>> groupSources;
  OrderedMap<std::string, OrderedMap<std::string, SiteTally>> groupSites;  // group → site code
  std::vector<std::string> rounds;
  std::vector<UnassignedDonation> unassigned;
  OrderedMap<std::string, OrderedMap<std::string, std::string>> fileRanks;  // round → group → rank
  OrderedMap<std::string, std::vector<std::string>> roundBjs;
  OrderedMap<std::string, std::string> roundDates;  // round → "YYYY-MM-DD"
  OrderedMap<std::string, MergedAlias> merged;
  OrderedMap<std::string, std::string> skippedAliases;
  std::vector<Performer> performers;  // most units first, then name
  OrderedMap<std::string, PerformerTally> excluded;
};

}  // namespace moasem
