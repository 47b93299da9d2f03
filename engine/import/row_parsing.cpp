/*
 * Turns the merged text into donation rows, with skipped lines and their reasons kept apart. The
 * header line fixes the column layout; StreamDonate tables then get a first pass over all lines to
 * settle the platform, because the main pass drops lines of other platforms. Rows hold views into
 * the parsed table instead of copies, and each row's `raw` shares ownership of that table. Group
 * cells are read once per distinct text, and the rows refer to them by number.
 */
#include "engine/import/row_parsing.h"

#include <algorithm>

#include "base/text.h"
#include "engine/import/column_roles.h"
#include "engine/import/donation_table.h"
#include "engine/import/flat_index_set.h"
#include "engine/import/group_name.h"
#include "engine/import/import_text.h"
#include "engine/import/stream_donate.h"

namespace moasem {

namespace {

// The views point into the table, while `group` is a string of its own because normalizing can
// change the text.
struct GroupCell {
  std::string_view groupRaw;  // the cell in the table
  std::string group;
  std::string_view rank;  // in the cell too
  bool marked = false;
};

GroupCell readGroupCell(std::string_view raw) {
  GroupCell cell;
  // The rank is a piece of the cell: the same bytes are found in it.
  if (const std::string rank = groupRankOf(raw); !rank.empty()) cell.rank = raw.substr(raw.find(rank), rank.size());
  // An unassigned cell still passes on its rank, but its raw text and group stay empty and it is
  // never marked.
  if (isUnassignedGroupCell(raw)) return cell;
  cell.groupRaw = raw;
  cell.group = normalizeGroupName(raw);
  cell.marked = hasRepresentativeMark(raw);
  return cell;
}

bool isNoteHeader(std::string_view header) {
  for (std::string_view name : {"기타", "메모", "비고", "note", "memo", "remark"})
    if (equalsAsciiCi(header, name)) return true;
  return false;
}

std::string joinCells(const CsvRowView& row) {
  std::string out;
  for (std::size_t i = 0; i < row.size(); ++i) {
    if (i) out.push_back(',');
    out += row[i];
  }
  return out;
}

}  // namespace

namespace {

// The parts of splitSubject as views into the cell.
std::pair<std::string_view, std::string_view> subjectViews(std::string_view cell) {
  // "abc(nick)" splits into "abc" and "nick". A cell that starts with the parenthesis, has nothing
  // inside it as in "abc()", or does not end with it stays whole as the id. The first opening
  // parenthesis decides, so "a(b)(c)" gives "a" and "b)(c".
  std::string_view t = trimView(cell);
  std::size_t open = t.find('(');
  if (open != std::string_view::npos && open > 0 && !t.empty() && t.back() == ')' && t.size() - 1 > open + 1)
    return {trimView(t.substr(0, open)), trimView(t.substr(open + 1, t.size() - open - 2))};
  return {t, {}};
}

}  // namespace

// Copies the two views, so the result does not depend on the cell's memory.
SubjectParts splitSubject(std::string_view cell) {
  auto [id, nick] = subjectViews(cell);
  return {std::string(id), std::string(nick)};
}

ParsedRows parseDonationRows(std::string_view text, std::string_view seasonPlatform, const std::optional<ColumnMapping>& mappingOverride) {
  ParsedRows out;
  auto table = parseDonationText(text);
  if (table->empty()) return out;
  out.headers = headerCells(table->row(0));
  // An override replaces detection entirely; the two mappings are not combined.
  out.mapping = mappingOverride ? *mappingOverride : detectColumnRoles(out.headers);
  out.contribution = contributionModeOf(out.headers, out.mapping);
  // With a header line alone, the headers, mapping and contribution mode are still returned, just
  // without rows.
  if (table->rowCount() < 2) return out;
  const ColumnLayout layout = layoutOf(out.headers, out.mapping);
  const bool bonus = out.contribution == ContributionMode::amountPlusBonus;

  const bool streamDonate = isStreamDonateTable(out.headers);
  const int signColumn = signColumnOf(out.headers);
  std::optional<std::string> platformInUse;
  if (streamDonate) {
    ImportStreamDonate sd;
    for (std::size_t r = 1; r < table->rowCount(); ++r) {
      const CsvRowView row = table->row(r);
      // Blank and total lines are left out here as in the main pass. A total counted into the mix
      // would distort the detection.
      if (isEmptyRow(row) || isTotalRow(row, layout)) continue;
      addStreamDonateLine(sd.mix, cellAt(row, layout.source), cellAt(row, layout.amount), isCancelledSign(cellAt(row, signColumn)));
    }
    sd.detected = detectStreamDonatePlatform(sd.mix);
    sd.used = streamDonatePlatformInUse(seasonPlatform, sd.detected);
    platformInUse = sd.used;
    out.streamDonate = std::move(sd);
  }

  std::vector<std::pair<int, bool>> passthrough;  // position, is a note column
  RowPassthrough::Columns passthroughColumns;
  for (const auto& [pos, header] : layout.passthrough) {
    passthrough.emplace_back(pos, isNoteHeader(header));
    const std::string& name = out.headers[static_cast<std::size_t>(pos)];
    // A header name that occurs twice keeps one entry, pointing at the last such column. The
    // `passthrough` list above still holds both positions, so the note check below looks at each.
    auto same = std::find_if(passthroughColumns.begin(), passthroughColumns.end(), [&](const auto& column) { return column.first == name; });
    if (same == passthroughColumns.end()) passthroughColumns.emplace_back(name, pos);
    else same->second = pos;
  }
  // One column list serves all rows. It stays null when there is nothing to pass through, and the
  // rows' passthrough is then left alone.
  const RowPassthrough::Columns* sharedColumns = passthroughColumns.empty() ? nullptr : RowPassthrough::internColumns(passthroughColumns);

  // Group cells repeat on most lines: each distinct cell is read once.
  std::vector<GroupCell> groupCells;
  std::vector<std::string_view> groupKeys;  // the raw cells, views into the table
  FlatIndexSet groupSet(64);
  out.rows.reserve(table->rowCount() - 1);
  out.groupCellOf.reserve(table->rowCount() - 1);
  for (std::size_t r = 1; r < table->rowCount(); ++r) {
    const CsvRowView cells = table->row(r);
    // Counts table lines with the header as 0, so the first data line is 1. Skipped lines use up
    // their number too.
    const auto rowIndex = static_cast<std::int64_t>(r);
    if (isEmptyRow(cells)) continue;
    // The export's own sum line. Files that went through merging lost it
    // already, but a single CSV/TXT is handed on as written and would
    // otherwise count its total a second time as an ownerless donation.
    if (isTotalRow(cells, layout)) continue;
    auto skip = [&](const char* reason) { out.skipped.push_back({rowIndex, reason, joinCells(cells)}); };

    std::string_view amountCell = cellAt(cells, layout.amount);
    if (amountCell.empty()) {
      skip("no-amount");
      continue;
    }
    std::optional<std::int64_t> amount = readCellInteger(amountCell);
    // Zero and negative amounts are refused as well as unreadable ones. A negative amount in the
    // result can therefore come only from the cancel sign below. Unlike these, an empty cell is
    // not counted in `unread`.
    if (!amount || *amount <= 0) {
      skip("invalid-amount");
      out.unread.bad += 1;
      continue;
    }
    std::int64_t units = *amount;
    RowText source;
    if (streamDonate) {
      const StreamDonateCode code = streamDonateCode(cellAt(cells, layout.source));
      // The platform is checked before the unit, so a line of another platform never adds to
      // notUnit.
      if (platformInUse && !categoryBelongsTo(code.category, *platformInUse)) {
        skip("other-platform");
        continue;
      }
      if (code.unitKrw != 1) {
        // The amount must be a whole number of units. With a unit of 100, 5000 becomes 50, while
        // 5050 is skipped instead of rounded.
        if (units % code.unitKrw != 0) {
          skip("not-unit");
          out.unread.notUnit += 1;
          continue;
        }
        units /= code.unitKrw;
        out.unitKrw = code.unitKrw;
      }
      // A cancelled line stays as a row with a negative amount, so that sums over the rows take it
      // off again.
      if (isCancelledSign(cellAt(cells, signColumn))) units = -units;
      // The code as written is the cell; a label of the code table is one of a few.
      const std::string_view sourceCell = cellAt(cells, layout.source);
      source = code.sourceLabel == sourceCell ? RowText::ofRowTable(sourceCell) : RowText(code.sourceLabel);
    } else {
      source = RowText::ofRowTable(cellAt(cells, layout.source));
    }

    // Built where it stays: moving a row is not cheap.
    DonationRow& row = out.rows.emplace_back();
    row.rowIndex = rowIndex;
    row.amount = units;
    row.source = source;

    std::string_view rawGroup = cellAt(cells, layout.group);
    const auto [g, newGroup] = groupSet.insert(textHash(rawGroup), static_cast<std::uint32_t>(groupKeys.size()),
                                               [&](std::uint32_t other) { return groupKeys[other] == rawGroup; });
    // groupKeys and groupCells grow together, which makes the number from the set valid in both.
    // An empty cell gets a number like any other.
    if (newGroup) {
      groupKeys.push_back(rawGroup);
      groupCells.push_back(readGroupCell(rawGroup));
    }
    const GroupCell& group = groupCells[g];
    // Pushed once per kept row, so groupCellOf[i] always belongs to rows[i].
    out.groupCellOf.push_back(g);
    row.groupRaw = RowText::ofRowTable(group.groupRaw);
    row.group = group.group;
    row.rank = RowText::ofRowTable(group.rank);
    if (group.marked && !group.group.empty()) out.markedRepresentatives.insert(group.group);

    auto [id, nick] = subjectViews(cellAt(cells, layout.subject));
    row.subjectId = RowText::ofRowTable(id.empty() ? nick : id);
    // A nick in parentheses wins over the nickname column, which is used only when the subject
    // cell has none.
    row.subjectNick = RowText::ofRowTable(!nick.empty() ? nick : cellAt(cells, layout.nickname));

    if (layout.amount2 >= 0) row.amount2 = readCellInteger(cellAt(cells, layout.amount2)).value_or(0);
    // Adds the amount after unit division and sign. An amount of 100 with a second cell of 20
    // gives amount2 = 120.
    if (bonus) row.amount2 += row.amount;
    // An unreadable score stays without a value, unlike amount2, which falls back to 0. The
    // negative flag is set only for a score that was read and lies below 0.
    if (layout.score >= 0) row.score = readCellInteger(cellAt(cells, layout.score));
    row.flags.negativeScore = row.score && *row.score < 0;
    if (layout.timestamp >= 0) row.timestamp = RowText::ofRowTable(cellAt(cells, layout.timestamp));
    // This takes a plain pointer to the table's row view; the shared hold on the table is the one
    // `raw` takes below.
    if (sharedColumns) row.passthrough = RowPassthrough(sharedColumns, &table->row(r));
    // One note column containing "수정" is enough to flag the row; other passed-through columns are
    // not searched.
    for (const auto& [pos, note] : passthrough)
      if (note && cellAt(cells, pos).find("수정") != std::string_view::npos) row.flags.corrected = true;
    // Shares the table with the row. The views stored above point into it, so they rely on this
    // hold.
    row.raw = RowCells(table, r);
  }
  // Both lists follow the group numbers, so groupCellNames[groupCellOf[i]] is the group of
  // rows[i]. The ranks remain views into the table, so they should not be used after the rows are
  // gone.
  for (const auto& cell : groupCells) {
    out.groupCellNames.push_back(cell.group);
    out.groupCellRanks.push_back(cell.rank);
  }
  return out;
}

}  // namespace moasem
