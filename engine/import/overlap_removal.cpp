#include "engine/import/overlap_removal.h"

#include <unordered_map>

#include "engine/import/import_text.h"

namespace moasem {

namespace {

using KeyCounts = std::unordered_map<std::string, std::int64_t>;

struct FileKeys {
  std::vector<std::optional<std::string>> rowKeys;
  KeyCounts counts;
  std::int64_t keyed = 0;
};

int headerIndex(const std::vector<std::string>& headers, std::string_view name) {
  for (std::size_t i = 0; i < headers.size(); ++i)
    if (headers[i] == name) return static_cast<int>(i);
  return -1;
}

FileKeys keysOf(const OverlapInput& input) {
  const ReadFile& file = *input.file;
  FileKeys keys;
  keys.rowKeys.resize(file.table.rows.size());
  const ColumnLayout& layout = file.layout;
  if (layout.timestamp < 0 || layout.amount < 0) return keys;
  int roundColumn = headerIndex(file.table.headers, "회차");
  for (std::size_t r = 0; r < file.table.rows.size(); ++r) {
    const auto& row = file.table.rows[r];
    std::string_view time = cellAt(row, layout.timestamp);
    if (time.empty()) continue;
    std::string key = roundColumn >= 0 ? std::string(cellAt(row, roundColumn)) : input.roundMarker;
    for (std::string_view part : {time, cellAt(row, layout.subject), cellAt(row, layout.amount), cellAt(row, layout.source)}) {
      key.push_back('\x1f');
      key.append(part);
    }
    keys.counts[key] += 1;
    keys.keyed += 1;
    keys.rowKeys[r] = std::move(key);
  }
  return keys;
}

bool holdsAll(const KeyCounts& outer, const KeyCounts& inner) {
  for (const auto& [key, count] : inner) {
    auto it = outer.find(key);
    if (it == outer.end() || it->second < count) return false;
  }
  return true;
}

}  // namespace

std::vector<OverlapOutcome> removeOverlaps(const std::vector<OverlapInput>& files) {
  const std::size_t n = files.size();
  std::vector<FileKeys> keys;
  keys.reserve(n);
  for (const auto& f : files) keys.push_back(keysOf(f));

  std::vector<std::optional<std::size_t>> container(n);
  for (std::size_t a = 0; a < n; ++a) {
    if (keys[a].keyed == 0) continue;
    for (std::size_t b = 0; b < n; ++b) {
      if (b == a) continue;
      bool larger = keys[b].keyed > keys[a].keyed || (keys[b].keyed == keys[a].keyed && b < a);
      if (!larger || !holdsAll(keys[b].counts, keys[a].counts)) continue;
      if (!container[a] || keys[b].keyed > keys[*container[a]].keyed) container[a] = b;
    }
  }

  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < n; ++i)
    if (!container[i]) order.push_back(i);
  for (std::size_t i = 0; i < n; ++i)
    if (container[i]) order.push_back(i);

  std::vector<OverlapOutcome> outcomes(n);
  KeyCounts keptBefore;
  std::unordered_map<std::string, std::size_t> firstKeeper;
  for (std::size_t f : order) {
    const ReadFile& file = *files[f].file;
    OverlapOutcome& out = outcomes[f];
    out.keep.assign(file.table.rows.size(), true);
    KeyCounts seen, keptHere;
    FileDuplicates dup;
    std::optional<std::string> firstDropped;
    for (std::size_t r = 0; r < file.table.rows.size(); ++r) {
      const auto& key = keys[f].rowKeys[r];
      if (!key) continue;
      std::int64_t occurrence = seen[*key]++;
      auto before = keptBefore.find(*key);
      if (before != keptBefore.end() && occurrence < before->second) {
        out.keep[r] = false;
        dup.rows += 1;
        dup.amount += readCellInteger(cellAt(file.table.rows[r], file.layout.amount)).value_or(0);
        if (!firstDropped) firstDropped = *key;
      } else {
        keptHere[*key] += 1;
      }
    }
    for (bool k : out.keep) out.keptRows += k ? 1 : 0;
    for (const auto& [key, count] : keptHere) {
      keptBefore[key] += count;
      firstKeeper.emplace(key, f);
    }
    if (dup.rows == 0) continue;
    if (container[f] && keys[f].keyed < keys[*container[f]].keyed) {
      dup.sameAs = files[*container[f]].file->info.name;
      dup.within = true;
    } else {
      dup.sameAs = files[firstKeeper.at(*firstDropped)].file->info.name;
    }
    dup.whole = out.keptRows == 0;
    out.duplicates = dup;
  }
  return outcomes;
}

}  // namespace moasem
