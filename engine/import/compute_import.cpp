/*
 * Turns the merged text into an ImportResult in one run: rows are parsed, ownerless ones assigned,
 * rounds and groups numbered, same-person names merged, and a last pass drops unselected and
 * excluded rows while it adds up the totals. Until that pass no row is removed, because round,
 * group, representative flag and origin sit in arrays that share the row's position. Groups are
 * compared by number rather than text, so a step that renames a row must renumber it too. The
 * order of the steps decides which name a figure is filed under, so moving one changes results.
 */
#include "engine/import/compute_import.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "base/text.h"
#include "engine/import/aggregation.h"
#include "engine/import/donation_time.h"
#include "engine/import/flat_index_set.h"
#include "engine/import/group_name.h"
#include "engine/import/name_ids.h"
#include "engine/import/round_order.h"
#include "engine/import/row_parsing.h"
#include "engine/platform/p2p_sites.h"

namespace moasem {

namespace {

const std::string kRoundHeader = "회차";

// A group is representative by its own text, by a mark the parse found, or by the options' list.
// The marked set is held by reference and must outlive the test. Listed names are trimmed here,
// while the tested group is compared exactly as given.
class RepresentativeTest {
 public:
  RepresentativeTest(const std::unordered_set<std::string>& marked, const std::vector<std::string>& listed) : marked_(marked) {
    for (const auto& name : listed) listed_.insert(trim(name));
  }
  bool operator()(const std::string& group) const {
    return !group.empty() && (startsAsRepresentative(group) || marked_.count(group) || listed_.count(group));
  }

 private:
  const std::unordered_set<std::string>& marked_;
  std::unordered_set<std::string> listed_;
};

// The count rises only for a positive amount: rows of 500, 0 and -200 add 300 to the amount but 1
// to the count.
void addTally(SourceTally& tally, const DonationRow& row) {
  tally.amount += row.amount;
  tally.amount2 += row.amount2;
  tally.count += row.amount > 0 ? 1 : 0;
}

// Per-name values, and the order in which names first got one: the order the
// output maps list them in.
template <class V>
class TallyByName {
 public:
  // The reference holds only until a later call with a higher id, which may move the slots, so use
  // it before asking for another.
  V& operator[](std::uint32_t id) {
    if (id >= slots_.size()) slots_.resize(id + 1);
    // An id joins the order once, when its slot is first filled: ids 5, 2, 5 are listed as 5, 2.
    if (!slots_[id]) {
      slots_[id].emplace();
      order_.push_back(id);
    }
    return *slots_[id];
  }
  template <class Put>
  void inOrder(Put put) {
    for (std::uint32_t id : order_) put(id, *slots_[id]);
  }

 private:
  std::vector<std::optional<V>> slots_;
  std::vector<std::uint32_t> order_;
};

// Each number keeps its own 32 bits, so two different pairs never share a key: (1, 2) gives
// 0x0000000100000002 and (2, 1) gives 0x0000000200000001.
std::uint64_t pairKey(std::uint32_t a, std::uint32_t b) { return (std::uint64_t{a} << 32) | b; }

// Re-inserts the keys of a round-keyed map in round order.
template <class V>
OrderedMap<std::string, V> inRoundOrder(OrderedMap<std::string, V> map) {
  std::vector<std::string> keys;
  for (const auto& [k, v] : map) keys.push_back(k);
  sortRounds(keys);
  OrderedMap<std::string, V> out;
  // The keys came from `map` itself, so the lookup cannot come back empty and is dereferenced
  // unchecked.
  for (const auto& k : keys) out[k] = std::move(*map.find(k));
  return out;
}

// Only the rows whose cell names no group are looked at (the cells tell).
void assignOwnerless(std::vector<DonationRow>& rows, const ParsedRows& parsed, const NameIds& rounds, const std::vector<std::uint32_t>& roundOf,
                     const ImportOptions& options, ImportResult& result) {
  std::unordered_map<std::string, int> repeats;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (!parsed.groupCellNames[parsed.groupCellOf[i]].empty()) continue;
    DonationRow& row = rows[i];
    const std::string& round = rounds.name(roundOf[i]);
    std::string time = row.timestamp ? trim(*row.timestamp) : std::string();
    // This text is what options.assign is looked up by, and it is handed out again as the entry's
    // key. Changing its format would leave earlier assignments unmatched.
    std::string key = round + "|" + time + "|" + row.subjectId.str() + "|" + std::to_string(row.amount);
    // Rows alike in round, time, donor and amount are told apart by their order: the first keeps
    // the bare key, the next ones end in "#2" and "#3". Each can then be assigned separately, as
    // long as the rows keep their order.
    int n = ++repeats[key];
    if (n >= 2) key += "#" + std::to_string(n);
    UnassignedDonation entry;
    entry.round = round;
    entry.time = time;
    entry.nick = (row.subjectNick.empty() ? row.subjectId : row.subjectNick).str();
    entry.amount = row.amount;
    entry.source = row.source.str();
    // The entry is listed whether or not an assignment is found; a blank assigned name leaves the
    // row ownerless.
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

// The most frequent rank of each group in each round (the first seen among
// equals). A row's rank is its group cell's, read from the cells, not the rows.
OrderedMap<std::string, OrderedMap<std::string, std::string>> fileRanksOf(const ParsedRows& parsed, const NameIds& rounds,
                                                                          const std::vector<std::uint32_t>& roundOf, const NameIds& groups,
                                                                          const std::vector<std::uint32_t>& groupOf) {
  // The counted ranks are views into the parsed cells and become strings only when the result is
  // filled, so `parsed` must stay alive until then.
  struct RankCounts {
    std::uint32_t round, group;
    std::vector<std::pair<std::string_view, int>> counts;  // first seen first
  };
  std::vector<RankCounts> tallies;
  FlatIndexSet tallyOf(64);
  for (std::size_t i = 0; i < groupOf.size(); ++i) {
    const std::string_view rank = parsed.groupCellRanks[parsed.groupCellOf[i]];
    if (rank.empty() || groups.name(groupOf[i]).empty()) continue;
    const std::uint32_t round = roundOf[i], group = groupOf[i];
    // The set stores positions in `tallies`, and the lambda compares both numbers, so equal hashes
    // cannot join two pairs. A new pair is stored under the current size, so its push_back must
    // follow before anything else is added.
    const auto [at, added] = tallyOf.insert(numberPairHash(round, group), static_cast<std::uint32_t>(tallies.size()),
                                            [&](std::uint32_t other) { return tallies[other].round == round && tallies[other].group == group; });
    if (added) tallies.push_back({round, group, {}});
    auto& counts = tallies[at].counts;
    // A rank views its group cell's text: the same cell gives the same view.
    auto same = std::find_if(counts.begin(), counts.end(),
                             [&](const auto& c) { return (c.first.data() == rank.data() && c.first.size() == rank.size()) || c.first == rank; });
    if (same == counts.end()) counts.emplace_back(rank, 1);
    else same->second += 1;
  }
  OrderedMap<std::string, OrderedMap<std::string, std::string>> ranks;
  for (const auto& tally : tallies) {
    // Never null after the loop, since a tally gets its first count in the same step that creates
    // it. The strict comparison keeps the earlier of equals: counts 2, 3, 3 settle on the second
    // rank.
    const std::pair<std::string_view, int>* best = nullptr;
    for (const auto& c : tally.counts)
      if (!best || c.second > best->second) best = &c;
    ranks[rounds.name(tally.round)][groups.name(tally.group)] = std::string(best->first);
  }
  return inRoundOrder(std::move(ranks));
}

// The site of a donor id, worked out once per distinct text after the '@'.
class DonorSites {
 public:
  const std::optional<std::string>& of(std::string_view donorId) {
    // The last '@' counts, and an id without one, or with nothing before it, has no site.
    // siteOfDonorId gets the whole id, but its answer is reused for every id with the same ending,
    // so it must not depend on what stands before the '@'.
    auto at = donorId.rfind('@');
    if (at == std::string_view::npos || at == 0) return none_;
    key_.assign(donorId.substr(at + 1));
    auto found = sites_.find(key_);
    if (found == sites_.end()) found = sites_.emplace(key_, siteOfDonorId(donorId)).first;
    return found->second;
  }

 private:
  // A member rather than a local because `of` returns a reference to it.
  std::optional<std::string> none_;
  std::string key_;  // reused, so looking up a repeated site allocates nothing
  std::unordered_map<std::string, std::optional<std::string>> sites_;
};

}  // namespace

std::string roundOfRow(const DonationRow& row) {
  std::optional<std::string_view> round = row.passthrough.find(kRoundHeader);
  return round ? trim(*round) : std::string();
}

ImportResult computeImport(std::string_view mergedText, const ImportOptions& options, const std::optional<ColumnMapping>& mappingOverride) {
  ParsedRows parsed = parseDonationRows(mergedText, options.platform, mappingOverride);
  ImportResult result;
  // Only some members are moved out of `parsed`; its group cell tables and marked representatives
  // are still read further down.
  result.headers = std::move(parsed.headers);
  result.mapping = std::move(parsed.mapping);
  result.contribution = parsed.contribution;
  result.unitKrw = parsed.unitKrw;
  result.streamDonate = std::move(parsed.streamDonate);
  result.skippedRows = std::move(parsed.skipped);
  result.skipped = static_cast<std::int64_t>(result.skippedRows.size());
  result.unread = parsed.unread;
  std::vector<DonationRow> rows = std::move(parsed.rows);
  // Counted before any row is dropped, unlike rowCount, which is taken from the rows that stay.
  result.readCount = static_cast<std::int64_t>(rows.size());

  // Every row carries the same passthrough columns: without a 회차 column
  // (a single file) every round is "".
  NameIds rounds;
  // The empty round is numbered first and given to every row, so the array is complete even when
  // the block below is skipped.
  std::vector<std::uint32_t> roundOf(rows.size(), rounds.idOf(std::string()));
  if (!rows.empty() && rows.front().passthrough.contains(kRoundHeader))
    for (std::size_t i = 0; i < rows.size(); ++i) {
      std::optional<std::string_view> round = rows[i].passthrough.find(kRoundHeader);
      roundOf[i] = rounds.idOf(round ? trimView(*round) : std::string_view());
    }

  // Has to come before the groups are numbered, because an assigned name replaces the row's empty
  // group and must get a number like any other.
  assignOwnerless(rows, parsed, rounds, roundOf, options, result);
  RepresentativeTest isRepresentative(parsed.markedRepresentatives, options.representatives);

  // Group numbers as the cells (and assignments) name them; aliases renumber below.
  // A row keeps its cell's group unless it was ownerless and got assigned.
  NameIds groups;
  std::vector<std::uint32_t> groupOf(rows.size());
  // Marks a cell whose group has no number yet; 0 could not, being a real group number.
  constexpr std::uint32_t kNotYet = 0xFFFFFFFFu;
  std::vector<std::uint32_t> cellGroup(parsed.groupCellNames.size(), kNotYet);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::uint32_t cell = parsed.groupCellOf[i];
    // An assigned row bypasses the per-cell number: rows sharing one empty cell may have been
    // assigned to different names.
    if (parsed.groupCellNames[cell].empty() && !rows[i].group.empty()) {
      groupOf[i] = groups.idOf(rows[i].group);
      continue;
    }
    if (cellGroup[cell] == kNotYet) cellGroup[cell] = groups.idOf(rows[i].group);
    groupOf[i] = cellGroup[cell];
  }
  // Fixed before the merges add target names. `representative` and `aliasOf` have this size, so
  // they may be indexed only with a number from before the merge.
  const std::size_t cellGroups = groups.size();
  std::vector<char> representative(cellGroups);
  for (std::uint32_t g = 0; g < cellGroups; ++g) representative[g] = isRepresentative(groups.name(g));
  // Written into the rows that stay, in the pass that keeps them.
  std::vector<char> representativeRow(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) representativeRow[i] = representative[groupOf[i]];

  // Taken before the merges, so a rank is filed under the name the row had then and not under the
  // merge target.
  result.fileRanks = fileRanksOf(parsed, rounds, roundOf, groups, groupOf);

  // Same-person merges; `origins` remembers the name a moved row came from.
  std::unordered_map<std::string, std::string> aliases;
  // Names equal after trimming make no alias, and if a source comes twice the later target wins.
  for (const auto& [from, to] : options.aliases) {
    std::string source = trim(from), target = trim(to);
    if (!source.empty() && !target.empty() && source != target) aliases[source] = target;
  }
  // The pointers lead into `aliases`, whose entries stay put as long as none is erased, so that
  // map must not be cleared while they or `origins` are in use.
  struct GroupAlias {
    const std::string* from = nullptr;
    const std::string* to = nullptr;
    std::uint32_t toId = 0;
    bool blocked = false;  // a representative is on either side
  };
  std::vector<GroupAlias> aliasOf(cellGroups);
  for (std::uint32_t g = 0; g < cellGroups; ++g) {
    if (groups.name(g).empty()) continue;
    auto alias = aliases.find(groups.name(g));
    if (alias == aliases.end()) continue;
    // Numbering the target may enlarge `groups`, which is why the loop runs to `cellGroups`
    // instead of the current size.
    aliasOf[g] = {&alias->first, &alias->second, groups.idOf(alias->second), isRepresentative(alias->first) || isRepresentative(alias->second)};
  }
  std::vector<const std::string*> origins(rows.size(), nullptr);
  // Each row is moved at most once, so aliases do not chain: with A to B and B to C, rows of A end
  // as B and rows of B as C.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const GroupAlias& alias = aliasOf[groupOf[i]];
    if (!alias.from) continue;
    DonationRow& row = rows[i];
    if (representativeRow[i] || alias.blocked) {
      // Keyed by group, so many blocked rows leave one entry, and an alias that no row uses is not
      // reported.
      result.skippedAliases[row.group] = *alias.to;
      continue;
    }
    origins[i] = alias.from;
    // Text and number change together: the tallies below go by the number, while the kept rows
    // carry the text.
    row.group = *alias.to;
    groupOf[i] = alias.toId;
  }

  // Built after the merges but before the round selection and the exclusions, so it lists merged
  // names for every named round, whatever is selected.
  OrderedMap<std::string, std::vector<std::string>> roundBjs;
  TallyByName<SortableTime> earliest;
  std::unordered_set<std::uint64_t> roundGroupSeen;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::string& round = rounds.name(roundOf[i]);
    if (round.empty()) continue;
    if (!rows[i].group.empty() && roundGroupSeen.insert(pairKey(roundOf[i], groupOf[i])).second) roundBjs[round].push_back(rows[i].group);
    if (!rows[i].timestamp) continue;
    if (auto time = sortableDonationTime(*rows[i].timestamp)) {
      SortableTime& current = earliest[roundOf[i]];
      // A new slot starts with zero characters, which no real time does, so that marks "none yet".
      // Comparing as text works because every time has the same width and runs from year to
      // second.
      if (current.chars[0] == 0 || time->view() < current.view()) current = *time;
    }
  }
  result.roundBjs = inRoundOrder(std::move(roundBjs));
  OrderedMap<std::string, std::string> roundDates;
  // The first ten characters are the date. A round with rows at 2026-03-01 23:50 and 2026-03-02
  // 00:10 is dated 2026-03-01.
  earliest.inOrder([&](std::uint32_t round, const SortableTime& time) { roundDates[rounds.name(round)] = std::string(time.view().substr(0, 10)); });
  result.roundDates = inRoundOrder(std::move(roundDates));

  for (std::uint32_t r = 0; r < rounds.size(); ++r)
    if (!rounds.name(r).empty()) result.rounds.push_back(rounds.name(r));
  sortRounds(result.rounds);

  std::vector<bool> keep(rows.size(), true);
  // Without a named round the selection is ignored and every row stays. Otherwise a selection that
  // is present but empty keeps no row, and rows without a round go unless "" is selected.
  if (options.rounds && !result.rounds.empty()) {
    std::unordered_set<std::string> selected(options.rounds->begin(), options.rounds->end());
    std::vector<bool> chosen(rounds.size());
    for (std::uint32_t r = 0; r < rounds.size(); ++r) chosen[r] = selected.count(rounds.name(r)) > 0;
    for (std::size_t i = 0; i < rows.size(); ++i) keep[i] = chosen[roundOf[i]];
  }

  // Performers left out: trimmed, non-empty, not representative; their rows
  // (other than representative rows) leave the table in the pass below.
  std::unordered_set<std::string> excludedNames;
  std::vector<std::string> excludedInOrder;
  for (const auto& raw : options.exclude) {
    std::string name = trim(raw);
    // The insert stands last so that blank and representative names never enter the set; its
    // result then drops repeats.
    if (name.empty() || isRepresentative(name) || !excludedNames.insert(name).second) continue;
    excludedInOrder.push_back(std::move(name));
  }
  // Sized after the merges, since exclusion goes by merged names. With A merged into B, excluding
  // B drops the rows that came from A, while excluding A does not.
  std::vector<char> excludedGroup(groups.size());
  if (!excludedNames.empty())
    for (std::uint32_t g = 0; g < groups.size(); ++g) excludedGroup[g] = excludedNames.count(groups.name(g)) > 0;

  // Totals under the group's listed name: unassigned rows count as "(미지정)".
  const std::size_t groupCount = groups.size();
  std::vector<std::uint32_t> listedOf(groupCount);
  // Numbering the unassigned name may add a group, so the bound was read beforehand. A group that
  // really bears that name shares the number, and both are totalled together.
  for (std::uint32_t g = 0; g < groupCount; ++g) listedOf[g] = groups.name(g).empty() ? groups.idOf(std::string(kUnassignedGroupName)) : g;
  // Sources by number; a group's sources as (group, source) pairs, kept in
  // the order they first come (which is also the order of the groups).
  NameIds sources;
  std::string_view lastSource;
  // Pairs the empty starting source with its number, so the first comparison below is already
  // valid. It creates no empty total, as only numbers given a value are listed.
  std::uint32_t lastSourceId = sources.idOf(lastSource);
  TallyByName<SourceTally> sourceTotals;
  struct GroupSource {
    std::uint32_t group, source;
    SourceTally tally;
  };
  std::vector<GroupSource> groupSources;
  FlatIndexSet groupSourceSet(64);
  TallyByName<OrderedMap<std::string, SiteTally>> groupSites;
  DonorSites sites;
  TallyByName<PerformerTally> performerTally;  // per group, over the selected rounds
  std::size_t kept = 0;
  std::vector<std::uint32_t> keptListed;  // the listed group of each row that stays
  keptListed.reserve(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (!keep[i]) continue;
    DonationRow& row = rows[i];
    const bool representativeHere = representativeRow[i];
    // Counted before the exclusion test, so a performer left out still shows figures: with A at
    // 100 and excluded B at 50, both are listed but totalUnits is 100.
    if (!representativeHere && !groups.name(groupOf[i]).empty()) {
      PerformerTally& p = performerTally[groupOf[i]];
      p.count += row.amount > 0 ? 1 : 0;
      p.units += row.amount;
    }
    if (!representativeHere && excludedGroup[groupOf[i]]) continue;
    row.representative = representativeHere;
    const std::uint32_t listed = listedOf[groupOf[i]];
    result.totalUnits += row.amount;
    if (row.source.view() != lastSource) {
      lastSource = row.source.view();
      lastSourceId = sources.idOf(lastSource);
    }
    const std::uint32_t source = lastSourceId;
    addTally(sourceTotals[source], row);
    const auto [at, added] =
        groupSourceSet.insert(numberPairHash(listed, source), static_cast<std::uint32_t>(groupSources.size()),
                              [&](std::uint32_t other) { return groupSources[other].group == listed && groupSources[other].source == source; });
    if (added) groupSources.push_back({listed, source, {}});
    addTally(groupSources[at].tally, row);
    // A donor without a known site adds nothing here, so a group's sites may sum to less than the
    // group itself.
    if (const auto& site = sites.of(row.subjectId)) {
      SiteTally& tally = groupSites[listed][*site];
      tally.units += row.amount;
      tally.count += row.amount > 0 ? 1 : 0;
    }
    // Covers only the rows that moved: if A with 100 merges into B with 300, the entry for B says
    // 100 and names A.
    if (origins[i]) {
      MergedAlias& m = result.merged[row.group];
      if (std::find(m.names.begin(), m.names.end(), *origins[i]) == m.names.end()) m.names.push_back(*origins[i]);
      m.count += row.amount > 0 ? 1 : 0;
      m.units += row.amount;
    }
    // Kept rows close up in place; a row is moved only when one before it went.
    if (kept != i) rows[kept] = std::move(row);
    ++kept;
    // One entry per kept row, so position k here matches position k in the closed-up rows, which
    // the summary relies on.
    keptListed.push_back(listed);
  }
  rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(kept), rows.end());
  result.rows = std::move(rows);

  OrderedMap<std::string, PerformerTally> performers;
  performerTally.inOrder([&](std::uint32_t g, const PerformerTally& p) { performers[groups.name(g)] = p; });
  for (const std::string& name : excludedInOrder) {
    // A performer excluded without a row in the selected rounds gets a default tally here, and so
    // stays in the performer list.
    PerformerTally& p = performers[name];
    result.excluded[name] = p;
  }
  for (const auto& [name, tally] : performers) result.performers.push_back({name, tally.count, tally.units});
  sortByCollation(result.performers, [](const Performer& p) { return p.name; });
  // Has to follow the sort by name and be stable, so that equal units stay in name order: B 300, A
  // 300, C 500 become C, A, B.
  std::stable_sort(result.performers.begin(), result.performers.end(), [](const Performer& a, const Performer& b) { return a.units > b.units; });
  sourceTotals.inOrder([&](std::uint32_t source, const SourceTally& tally) { result.sourceTotals[sources.name(source)] = tally; });
  for (const GroupSource& entry : groupSources) result.groupSources[groups.name(entry.group)][sources.name(entry.source)] = entry.tally;
  groupSites.inOrder([&](std::uint32_t g, auto& tally) { result.groupSites[groups.name(g)] = std::move(tally); });
  result.rowCount = static_cast<std::int64_t>(result.rows.size());
  // The group count is read last, so it also covers merge targets and the unassigned name; every
  // number in keptListed lies below it.
  const RowGroupNumbers numbers{keptListed, groups.size()};
  // The two include options act on the summary alone; result.rows keeps representative and
  // unassigned rows either way.
  result.result = summarizeDonations(result.rows, options.includeRepresentative, options.includeUnassigned, &numbers);
  return result;
}

}  // namespace moasem
