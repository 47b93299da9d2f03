#include "engine/import/compute_import.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "base/text.h"
#include "engine/import/aggregation.h"
#include "engine/import/donation_time.h"
#include "engine/import/group_name.h"
#include "engine/import/round_order.h"
#include "engine/import/row_parsing.h"
#include "engine/platform/p2p_sites.h"

namespace moasem {

namespace {

class RepresentativeTest {
 public:
  RepresentativeTest(const std::unordered_set<std::string>& marked, const std::vector<std::string>& listed)
      : marked_(marked) {
    for (const auto& name : listed) listed_.insert(trim(name));
  }
  bool operator()(const std::string& group) const {
    return !group.empty() && (startsAsRepresentative(group) || marked_.count(group) || listed_.count(group));
  }

 private:
  const std::unordered_set<std::string>& marked_;
  std::unordered_set<std::string> listed_;
};

void addTally(SourceTally& tally, const DonationRow& row) {
  tally.amount += row.amount;
  tally.amount2 += row.amount2;
  tally.count += row.amount > 0 ? 1 : 0;
}

std::string groupKey(const DonationRow& row) {
  return row.group.empty() ? std::string(kUnassignedGroupName) : row.group;
}

// Re-inserts the keys of a round-keyed map in round order.
template <class V>
OrderedMap<std::string, V> inRoundOrder(OrderedMap<std::string, V> map) {
  std::vector<std::string> keys;
  for (const auto& [k, v] : map) keys.push_back(k);
  sortRounds(keys);
  OrderedMap<std::string, V> out;
  for (const auto& k : keys) out[k] = std::move(*map.find(k));
  return out;
}

void assignOwnerless(std::vector<DonationRow>& rows, const std::vector<std::string>& rounds,
                     const ImportOptions& options, ImportResult& result) {
  std::unordered_map<std::string, int> repeats;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    DonationRow& row = rows[i];
    if (!row.group.empty()) continue;
    std::string time = row.timestamp ? trim(*row.timestamp) : std::string();
    std::string key = rounds[i] + "|" + time + "|" + row.subjectId + "|" + std::to_string(row.amount);
    int n = ++repeats[key];
    if (n >= 2) key += "#" + std::to_string(n);
    UnassignedDonation entry;
    entry.round = rounds[i];
    entry.time = time;
    entry.nick = row.subjectNick.empty() ? row.subjectId : row.subjectNick;
    entry.amount = row.amount;
    entry.source = row.source;
    if (const std::string* to = options.assign.find(key)) {
      std::string name = trim(*to);
      if (!name.empty()) {
        entry.assignedTo = name;
        row.group = name;
        row.groupRaw = name;
      }
    }
    entry.key = std::move(key);
    result.unassigned.push_back(std::move(entry));
  }
}

OrderedMap<std::string, OrderedMap<std::string, std::string>> fileRanksOf(const std::vector<DonationRow>& rows,
                                                                          const std::vector<std::string>& rounds) {
  struct RankCount {
    OrderedMap<std::string, int> counts;
  };
  OrderedMap<std::string, OrderedMap<std::string, RankCount>> tallies;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].rank.empty() || rows[i].group.empty()) continue;
    tallies[rounds[i]][rows[i].group].counts[rows[i].rank] += 1;
  }
  OrderedMap<std::string, OrderedMap<std::string, std::string>> ranks;
  for (const auto& [round, groups] : tallies)
    for (const auto& [group, tally] : groups) {
      const std::string* best = nullptr;
      int bestCount = 0;
      for (const auto& [rank, count] : tally.counts)
        if (count > bestCount) {
          best = &rank;
          bestCount = count;
        }
      ranks[round][group] = *best;
    }
  return inRoundOrder(std::move(ranks));
}

}  // namespace

std::string roundOfRow(const DonationRow& row) {
  const std::string* round = row.passthrough.find("회차");
  return round ? trim(*round) : std::string();
}

ImportResult computeImport(std::string_view mergedText, const ImportOptions& options,
                           const std::optional<ColumnMapping>& mappingOverride) {
  ParsedRows parsed = parseDonationRows(mergedText, options.platform, mappingOverride);
  ImportResult result;
  result.headers = std::move(parsed.headers);
  result.mapping = std::move(parsed.mapping);
  result.contribution = parsed.contribution;
  result.unitKrw = parsed.unitKrw;
  result.streamDonate = std::move(parsed.streamDonate);
  result.skippedRows = std::move(parsed.skipped);
  result.skipped = static_cast<std::int64_t>(result.skippedRows.size());
  result.unread = parsed.unread;
  std::vector<DonationRow> rows = std::move(parsed.rows);
  result.readCount = static_cast<std::int64_t>(rows.size());

  std::vector<std::string> rounds;
  rounds.reserve(rows.size());
  for (const auto& row : rows) rounds.push_back(roundOfRow(row));

  assignOwnerless(rows, rounds, options, result);
  RepresentativeTest isRepresentative(parsed.markedRepresentatives, options.representatives);
  for (auto& row : rows) row.representative = isRepresentative(row.group);

  result.fileRanks = fileRanksOf(rows, rounds);

  // Same-person merges; `origins` remembers the name a moved row came from.
  std::unordered_map<std::string, std::string> aliases;
  for (const auto& [from, to] : options.aliases) {
    std::string source = trim(from), target = trim(to);
    if (!source.empty() && !target.empty() && source != target) aliases[source] = target;
  }
  std::vector<const std::string*> origins(rows.size(), nullptr);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    DonationRow& row = rows[i];
    if (row.group.empty()) continue;
    auto alias = aliases.find(row.group);
    if (alias == aliases.end()) continue;
    if (row.representative || isRepresentative(alias->first) || isRepresentative(alias->second)) {
      result.skippedAliases[row.group] = alias->second;
      continue;
    }
    origins[i] = &alias->first;
    row.group = alias->second;
  }

  OrderedMap<std::string, std::vector<std::string>> roundBjs;
  OrderedMap<std::string, std::string> earliest;
  std::unordered_set<std::string> roundGroupSeen;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::string& round = rounds[i];
    if (round.empty()) continue;
    if (!rows[i].group.empty() && roundGroupSeen.insert(round + '\x1f' + rows[i].group).second)
      roundBjs[round].push_back(rows[i].group);
    if (!rows[i].timestamp) continue;
    if (auto time = normalizeDonationTime(*rows[i].timestamp)) {
      std::string* current = earliest.find(round);
      if (!current)
        earliest[round] = *time;
      else if (*time < *current)
        *current = *time;
    }
  }
  result.roundBjs = inRoundOrder(std::move(roundBjs));
  for (auto& [round, time] : inRoundOrder(std::move(earliest))) result.roundDates[round] = time.substr(0, 10);

  std::unordered_set<std::string> roundSet;
  for (const auto& round : rounds)
    if (!round.empty() && roundSet.insert(round).second) result.rounds.push_back(round);
  sortRounds(result.rounds);

  std::vector<bool> keep(rows.size(), true);
  if (options.rounds && !result.rounds.empty()) {
    std::unordered_set<std::string> selected(options.rounds->begin(), options.rounds->end());
    for (std::size_t i = 0; i < rows.size(); ++i) keep[i] = selected.count(rounds[i]) > 0;
  }

  OrderedMap<std::string, PerformerTally> performers;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (!keep[i] || rows[i].group.empty() || rows[i].representative) continue;
    PerformerTally& p = performers[rows[i].group];
    p.count += rows[i].amount > 0 ? 1 : 0;
    p.units += rows[i].amount;
  }
  std::unordered_set<std::string> excludedNames;
  for (const auto& raw : options.exclude) {
    std::string name = trim(raw);
    if (name.empty() || isRepresentative(name) || !excludedNames.insert(name).second) continue;
    PerformerTally& p = performers[name];
    result.excluded[name] = p;
  }
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (keep[i] && !rows[i].representative && excludedNames.count(rows[i].group)) keep[i] = false;
  for (const auto& [name, tally] : performers) result.performers.push_back({name, tally.count, tally.units});
  sortByCollation(result.performers, [](const Performer& p) { return p.name; });
  std::stable_sort(result.performers.begin(), result.performers.end(),
                   [](const Performer& a, const Performer& b) { return a.units > b.units; });

  result.rows.reserve(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (!keep[i]) continue;
    DonationRow& row = rows[i];
    std::string group = groupKey(row);
    result.totalUnits += row.amount;
    addTally(result.sourceTotals[row.source], row);
    addTally(result.groupSources[group][row.source], row);
    if (auto site = siteOfDonorId(row.subjectId)) {
      SiteTally& tally = result.groupSites[group][*site];
      tally.units += row.amount;
      tally.count += row.amount > 0 ? 1 : 0;
    }
    if (origins[i]) {
      MergedAlias& m = result.merged[row.group];
      if (std::find(m.names.begin(), m.names.end(), *origins[i]) == m.names.end()) m.names.push_back(*origins[i]);
      m.count += row.amount > 0 ? 1 : 0;
      m.units += row.amount;
    }
    result.rows.push_back(std::move(row));
  }
  result.rowCount = static_cast<std::int64_t>(result.rows.size());
  result.result = summarizeDonations(result.rows, options.includeRepresentative, options.includeUnassigned);
  return result;
}

}  // namespace moasem
