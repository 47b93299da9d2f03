/*
 * Reads the chosen donation files, drops the lines they share and writes the rest as one CSV text
 * under the union of their headers. Per-file data is indexed by the caller's position, while
 * `order` lists those positions by name. Headers, rows and overlap removal follow `order`; the
 * returned file infos keep the caller's order. Round labels have to be set on the files first,
 * because both the short cut for a lone CSV and the extra round column depend on them.
 */
#include "engine/import/merge_files.h"

#include <algorithm>

#include "base/csv.h"
#include "base/text.h"
#include "base/user_error.h"
#include "engine/import/donation_table.h"
#include "engine/import/file_name_rules.h"
#include "engine/import/file_reading.h"
#include "engine/import/flat_index_set.h"
#include "engine/import/group_name.h"
#include "engine/import/overlap_removal.h"
#include "engine/import/round_order.h"
#include "engine/import/stream_donate.h"

namespace moasem {

namespace {

// The same header text is spelled out in overlap_removal.cpp, where it supplies the round part of
// a line's key, so the two must change together.
constexpr std::string_view kRoundHeader = "회차";

// The first match wins and -1 means absent. Callers test for >= 0 or < 0, since 0 is a real
// column.
int headerIndex(const std::vector<std::string>& headers, std::string_view name) {
  for (std::size_t i = 0; i < headers.size(); ++i)
    if (headers[i] == name) return static_cast<int>(i);
  return -1;
}

void addUnique(std::vector<std::string>& list, std::string value) {
  if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(std::move(value));
}

// Collects the normalized names of groups whose cell carries the representative mark, in order of
// first appearance across the files by name. Two different cells can normalize to one name, hence
// the second check in addUnique.
std::vector<std::string> representativesOf(const std::vector<ReadFile>& read, const std::vector<std::size_t>& order) {
  std::vector<std::string> names;
  // Group cells repeat on most lines: each distinct cell is looked at once.
  std::vector<std::string_view> seen;  // views into the files' tables
  FlatIndexSet seenSet(64);
  for (std::size_t f : order) {
    const ReadFile& file = read[f];
    for (const auto& row : file.table.rows) {
      std::string_view cell = cellAt(row, file.layout.group);
      if (cell.empty()) continue;
      // The number offered to the set is the position the cell is about to take in `seen`. The
      // push below must therefore follow each successful insert, or later comparisons would look
      // at the wrong cell.
      const bool added =
          seenSet.insert(textHash(cell), static_cast<std::uint32_t>(seen.size()), [&](std::uint32_t other) { return seen[other] == cell; }).second;
      if (!added) continue;
      seen.push_back(cell);
      if (!hasRepresentativeMark(cell)) continue;
      std::string name = normalizeGroupName(cell);
      if (!name.empty()) addUnique(names, std::move(name));
    }
  }
  return names;
}

// The mixes are added up before detecting, so the platform is decided once from all files
// together. No value is returned when none of the files has a StreamDonate mix.
std::optional<std::string> mergedStreamDonatePlatform(const std::vector<ReadFile>& read) {
  StreamDonateMix total;
  bool any = false;
  for (const auto& file : read)
    if (file.info.streamDonate) {
      addStreamDonateMix(total, file.info.streamDonate->mix);
      any = true;
    }
  if (!any) return std::nullopt;
  return detectStreamDonatePlatform(total);
}

std::string roleHeader(const ColumnMapping& mapping, ColumnRole role) {
  for (const auto& [header, r] : mapping)
    if (r == role) return header;
  return {};
}

// Every file must carry the union's amount and group headers.
void requireSharedColumns(const std::vector<ReadFile>& read, const std::vector<std::string>& unionHeaders) {
  // Roles are detected on the union, so a column found in just one file already makes it required
  // in the others. A role that the union lacks altogether is passed over and raises no error here.
  ColumnMapping mapping = detectColumnRoles(unionHeaders);
  for (ColumnRole role : {ColumnRole::amount, ColumnRole::group}) {
    std::string header = roleHeader(mapping, role);
    if (header.empty()) continue;
    std::string lacking;
    for (const auto& file : read) {
      if (headerIndex(file.table.headers, header) >= 0) continue;
      if (!lacking.empty()) lacking += ", ";
      lacking += file.info.name;
    }
    if (!lacking.empty())
      throw UserError("파일마다 칸 이름이 달라 합칠 수 없어요. " + lacking + " 에는 「" + header +
                      "」 칸이 없어요. 같은 곳에서 받은 파일끼리 넣어 주세요.");
  }
}

// `taken` is null or points to the same vector as `files`; it is the writable way in that lets the
// short cut move the text out.
MergedImport mergeFiles(const std::vector<DonationFile>& files, std::vector<DonationFile>* taken) {
  if (files.empty()) throw UserError("고른 파일이 없어요");
  std::vector<ReadFile> read;
  read.reserve(files.size());
  for (const auto& file : files) read.push_back(readDonationFile(file));

  std::vector<std::string> names;
  for (const auto& file : files) names.push_back(file.name);
  std::vector<std::optional<std::string>> rounds = roundLabelsOfFiles(names);
  for (std::size_t i = 0; i < read.size(); ++i) read[i].info.round = rounds[i];
  std::vector<std::size_t> order = nameOrder(names);

  MergedImport merged;
  // Three files whose first by name is a.csv give "a.csv 외 2개".
  merged.name = files.size() == 1 ? files[0].name : files[order[0]].name + " 외 " + std::to_string(files.size() - 1) + "개";
  merged.representatives = representativesOf(read, order);
  merged.sdPlatform = mergedStreamDonatePlatform(read);

  // A lone CSV without a round needs no extra column and has nothing to overlap with, so its text
  // goes on without being rebuilt. The fields set above are already filled, and `rounds` stays
  // empty. With a round label the table is rebuilt, because the label has to become a column.
  if (files.size() == 1 && !read[0].info.round && read[0].info.kind == "csv") {
    const DonationFile& only = files[0];
    if (only.text && taken) merged.text = std::move(*(*taken)[0].text);
    else if (only.text) merged.text = *only.text;
    else if (only.bytes) merged.text = decodeDonationText(*only.bytes);
    merged.files.push_back(std::move(read[0].info));
    return merged;
  }

  std::vector<OverlapOutcome> outcomes(read.size());
  if (read.size() >= 2) {
    std::vector<OverlapInput> inputs;
    // The inputs point into `read`, so that vector must not grow or move until removeOverlaps
    // returns.
    for (std::size_t f : order) inputs.push_back({&read[f], roundMarkerOfName(names[f]).value_or("")});
    std::vector<OverlapOutcome> sorted = removeOverlaps(inputs);
    // Results come back in name order. With order {2, 0, 1}, sorted[0] belongs to file 2, so it is
    // stored in outcomes[2].
    for (std::size_t i = 0; i < order.size(); ++i) outcomes[order[i]] = std::move(sorted[i]);
  } else {
    outcomes[0].keep.assign(read[0].table.rows.size(), true);
    outcomes[0].keptRows = static_cast<std::int64_t>(read[0].table.rows.size());
  }

  std::vector<std::string> unionHeaders;
  for (std::size_t f : order)
    for (const auto& h : read[f].table.headers)
      if (!h.empty()) addUnique(unionHeaders, h);
  if (read.size() >= 2) requireSharedColumns(read, unionHeaders);
  bool anyRound = std::any_of(read.begin(), read.end(), [](const ReadFile& r) { return r.info.round.has_value(); });
  // The column is appended only when no file brings its own. If one does, it is reused where it
  // stands.
  if (anyRound && headerIndex(unionHeaders, kRoundHeader) < 0) unionHeaders.emplace_back(kRoundHeader);
  int roundColumn = headerIndex(unionHeaders, kRoundHeader);

  // The merged table, written as CSV; reading that back gives the same cells
  // unless one begins or ends with white space (then computing parses it).
  CsvCellsWriter table;
  bool readsBack = true;
  auto add = [&](std::string_view cell) {
    table.addOwnCell(cell);
    if (readsBack && !cell.empty() && trimView(cell).size() != cell.size()) readsBack = false;
  };
  for (const auto& h : unionHeaders) add(h);
  table.endRow();
  for (std::size_t f : order) {
    const ReadFile& file = read[f];
    std::vector<int> source(unionHeaders.size());
    // Maps each union column to this file's column, or -1. For union A, B, C and a file with C, A
    // the map is 1, -1, 0.
    for (std::size_t c = 0; c < unionHeaders.size(); ++c) source[c] = headerIndex(file.table.headers, unionHeaders[c]);
    const std::string round = file.info.round.value_or("");
    for (std::size_t r = 0; r < file.table.rows.size(); ++r) {
      if (!outcomes[f].keep[r]) continue;
      for (std::size_t c = 0; c < unionHeaders.size(); ++c) {
        // A file's own round cell wins, even when blank; the label from its name fills in only if
        // the file lacks that column. Other missing columns become empty cells, so each row has
        // the full width.
        if (source[c] >= 0) add(cellAt(file.table.rows[r], source[c]));
        else add(static_cast<int>(c) == roundColumn ? std::string_view(round) : std::string_view());
      }
      table.endRow();
    }
  }
  auto cells = std::make_shared<const CsvCells>(table.done());
  merged.text = writeCsv(*cells);
  // The parsed cells are stored for this text only if no cell has outer white space, since reading
  // the text back could then differ from them.
  if (readsBack) rememberDonationText(merged.text, std::move(cells));

  for (std::size_t i = 0; i < read.size(); ++i) {
    read[i].info.duplicates = outcomes[i].duplicates;
    // A round is listed only if its file still has rows, so a file dropped as a whole adds none.
    // This has to read the info before the next line moves it away.
    if (outcomes[i].keptRows > 0 && read[i].info.round && !read[i].info.round->empty()) addUnique(merged.rounds, *read[i].info.round);
    merged.files.push_back(std::move(read[i].info));
  }
  sortRounds(merged.rounds);
  return merged;
}

}  // namespace

MergedImport mergeDonationFiles(const std::vector<DonationFile>& files) { return mergeFiles(files, nullptr); }

MergedImport mergeDonationFiles(std::vector<DonationFile>&& files) { return mergeFiles(files, &files); }

}  // namespace moasem
