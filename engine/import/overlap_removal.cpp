/*
 * Decides per data row whether a file keeps it, given what other files already hold. Each line
 * with a time becomes a numbered key; the per-file key counts show which files are contained in
 * larger ones, and those are handled last. A line is then dropped when earlier files kept as many
 * copies of its key as this file has shown so far. The result holds each key as often as the file
 * that has it most, so real repeats inside one file survive.
 */
#include "engine/import/overlap_removal.h"

#include <algorithm>
#include <unordered_map>

#include "engine/import/import_text.h"

namespace moasem {

namespace {

// Ids count up from 0, so this top value stands for "no key". removeOverlaps also uses it for
// "nothing dropped yet".
constexpr std::uint32_t kNoKey = 0xFFFFFFFFu;

// Line keys (round, time, donor, amount, source) numbered once across all
// files, so the comparisons below index arrays instead of hashing texts.
class LineKeys {
 public:
  std::uint32_t idOf(const std::string& key) {
    // The new id is the size before insertion, so ids run 0, 1, 2 without gaps and size() can
    // serve as the length of the per-key arrays.
    auto [it, added] = ids_.try_emplace(key, static_cast<std::uint32_t>(ids_.size()));
    return it->second;
  }
  std::size_t size() const { return ids_.size(); }

 private:
  std::unordered_map<std::string, std::uint32_t> ids_;
};

// (key, lines with it), by key.
using KeyCounts = std::vector<std::pair<std::uint32_t, std::int64_t>>;

// rowKeys runs parallel to the table's rows, `counts` is sorted by key as holdsAll needs, and
// `keyed` is the sum of the counts.
struct FileKeys {
  std::vector<std::uint32_t> rowKeys;  // kNoKey for a line without a time
  KeyCounts counts;
  std::int64_t keyed = 0;
};

int headerIndex(const std::vector<std::string>& headers, std::string_view name) {
  for (std::size_t i = 0; i < headers.size(); ++i)
    if (headers[i] == name) return static_cast<int>(i);
  return -1;
}

FileKeys keysOf(const OverlapInput& input, LineKeys& lineKeys) {
  const ReadFile& file = *input.file;
  FileKeys keys;
  keys.rowKeys.assign(file.table.rows.size(), kNoKey);
  const ColumnLayout& layout = file.layout;
  // Without a time or an amount column the lines cannot be told apart well enough, so all stay
  // keyless and are kept.
  if (layout.timestamp < 0 || layout.amount < 0) return keys;
  int roundColumn = headerIndex(file.table.headers, "회차");
  std::string key;  // reused, so a key seen before allocates nothing
  for (std::size_t r = 0; r < file.table.rows.size(); ++r) {
    const auto& row = file.table.rows[r];
    std::string_view time = cellAt(row, layout.timestamp);
    if (time.empty()) continue;
    // The round comes from the line itself if there is such a column, otherwise from the file
    // name's marker. Equal lines from files marked as different rounds therefore do not match.
    key.assign(roundColumn >= 0 ? cellAt(row, roundColumn) : std::string_view(input.roundMarker));
    for (std::string_view part : {time, cellAt(row, layout.subject), cellAt(row, layout.amount), cellAt(row, layout.source)}) {
      // The separator keeps neighbouring cells apart: "ab" and "c" must not give the same key as
      // "a" and "bc".
      key.push_back('\x1f');
      key.append(part);
    }
    keys.keyed += 1;
    keys.rowKeys[r] = lineKeys.idOf(key);
  }
  std::vector<std::uint32_t> sorted;
  sorted.reserve(static_cast<std::size_t>(keys.keyed));
  for (std::uint32_t id : keys.rowKeys)
    if (id != kNoKey) sorted.push_back(id);
  std::sort(sorted.begin(), sorted.end());
  // Sorting put equal ids side by side, so one pass counts them: 3, 3, 7 becomes (3, 2), (7, 1).
  for (std::uint32_t id : sorted) {
    if (keys.counts.empty() || keys.counts.back().first != id) keys.counts.emplace_back(id, 0);
    keys.counts.back().second += 1;
  }
  return keys;
}

// Every key of `inner` is in `outer` at least as often.
bool holdsAll(const KeyCounts& outer, const KeyCounts& inner) {
  // Both lists are sorted by key, so `o` only moves forward. Outer (3, 2), (7, 1) holds inner (3,
  // 1), but not (3, 3) or (5, 1).
  auto o = outer.begin();
  for (const auto& [key, count] : inner) {
    while (o != outer.end() && o->first < key) ++o;
    if (o == outer.end() || o->first != key || o->second < count) return false;
  }
  return true;
}

}  // namespace

std::vector<OverlapOutcome> removeOverlaps(const std::vector<OverlapInput>& files) {
  const std::size_t n = files.size();
  LineKeys lineKeys;
  std::vector<FileKeys> keys;
  keys.reserve(n);
  for (const auto& f : files) keys.push_back(keysOf(f, lineKeys));

  std::vector<std::optional<std::size_t>> container(n);
  for (std::size_t a = 0; a < n; ++a) {
    if (keys[a].keyed == 0) continue;
    for (std::size_t b = 0; b < n; ++b) {
      if (b == a) continue;
      // On equal size the earlier file counts as the larger. Of two identical files only the
      // second gets a container, so they can never contain each other.
      bool larger = keys[b].keyed > keys[a].keyed || (keys[b].keyed == keys[a].keyed && b < a);
      if (!larger || !holdsAll(keys[b].counts, keys[a].counts)) continue;
      if (!container[a] || keys[b].keyed > keys[*container[a]].keyed) container[a] = b;
    }
  }

  // Files without a container go first. If a partial file is 0 and the full one is 1, the order is
  // 1, 0: the full file stays whole and the partial one loses its lines.
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < n; ++i)
    if (!container[i]) order.push_back(i);
  for (std::size_t i = 0; i < n; ++i)
    if (container[i]) order.push_back(i);

  std::vector<OverlapOutcome> outcomes(n);
  // Per key: lines kept by the files handled so far, the first file that kept
  // one, and (for the file at hand) lines seen and kept.
  const std::size_t keyCount = lineKeys.size();
  std::vector<std::int64_t> keptBefore(keyCount, 0), seen(keyCount, 0), keptHere(keyCount, 0);
  std::vector<std::size_t> firstKeeper(keyCount, n);
  std::vector<std::uint32_t> touched;
  for (std::size_t f : order) {
    const ReadFile& file = *files[f].file;
    OverlapOutcome& out = outcomes[f];
    out.keep.assign(file.table.rows.size(), true);
    FileDuplicates dup;
    std::uint32_t firstDropped = kNoKey;
    touched.clear();
    for (std::size_t r = 0; r < file.table.rows.size(); ++r) {
      const std::uint32_t key = keys[f].rowKeys[r];
      if (key == kNoKey) continue;
      if (seen[key] == 0) touched.push_back(key);
      std::int64_t occurrence = seen[key]++;
      // If 2 copies were kept before and this file has 3, occurrences 0 and 1 are dropped and 2 is
      // kept, which makes 3 in total.
      if (occurrence < keptBefore[key]) {
        out.keep[r] = false;
        dup.rows += 1;
        dup.amount += readCellInteger(cellAt(file.table.rows[r], file.layout.amount)).value_or(0);
        if (firstDropped == kNoKey) firstDropped = key;
      } else {
        keptHere[key] += 1;
      }
    }
    for (bool k : out.keep) out.keptRows += k ? 1 : 0;
    // keptBefore changes only after the whole file is done; raising it earlier would make a file's
    // own repeats count as duplicates. Resetting just the touched keys leaves the shared arrays at
    // zero for the next file.
    for (std::uint32_t key : touched) {
      if (keptHere[key] > 0) {
        keptBefore[key] += keptHere[key];
        if (firstKeeper[key] == n) firstKeeper[key] = f;
      }
      seen[key] = 0;
      keptHere[key] = 0;
    }
    if (dup.rows == 0) continue;
    // `within` needs strictly fewer keyed lines than the container. Otherwise the file named is
    // the first that kept the first dropped key; it exists, since a drop requires an earlier
    // keeper.
    if (container[f] && keys[f].keyed < keys[*container[f]].keyed) {
      dup.sameAs = files[*container[f]].file->info.name;
      dup.within = true;
    } else {
      dup.sameAs = files[firstKeeper[firstDropped]].file->info.name;
    }
    dup.whole = out.keptRows == 0;
    out.duplicates = dup;
  }
  return outcomes;
}

}  // namespace moasem
