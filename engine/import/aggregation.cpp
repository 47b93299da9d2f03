#include "engine/import/aggregation.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/import/flat_index_set.h"
#include "engine/import/name_ids.h"

namespace moasem {

namespace {

// Each row's donor and group texts are hashed once; the repeat check, the
// group and the donor lookups all reuse those hashes.
struct RowHashes {
  std::size_t subject = 0;
  std::size_t group = 0;
};

std::size_t repeatKeyHash(const DonationRow& row, const RowHashes& h) {
  std::size_t v = textHash(*row.timestamp);
  v = v * 1000003u ^ h.subject;
  v = v * 1000003u ^ h.group;
  return v * 1000003u ^ std::hash<std::int64_t>()(row.amount);
}

bool sameRepeatKey(const DonationRow& a, const DonationRow& b) {
  return a.amount == b.amount && a.timestamp->view() == b.timestamp->view() && a.subjectId == b.subjectId.view() && a.group == b.group;
}

bool hasTime(const DonationRow& row) { return row.timestamp && !row.timestamp->empty(); }

// How many rows ahead a pass starts loading the hash slot it will need: the
// slot arrays of large files do not fit the caches, and a lookup that waits
// for memory costs more than the rest of a row's work.
constexpr std::size_t kLookahead = 16;

void addIssue(std::vector<ImportIssue>& issues, const DonationRow& row, std::string type, std::string note) {
  ImportIssue& i = issues.emplace_back();
  i.rowIndex = row.rowIndex;
  i.type = std::move(type);
  i.group = row.group.empty() ? std::string(kUnassignedGroupName) : row.group;
  i.subject = row.subjectNick.empty() ? row.subjectId : row.subjectNick;
  i.amount = row.amount;
  i.note = std::move(note);
}

double sharePctOf(std::int64_t amount, std::int64_t total) {
  if (total <= 0) return 0;
  return std::floor(static_cast<double>(amount) / static_cast<double>(total) * 1000 + 0.5) / 10;
}

// Stable by amount, largest first; the donors are moved once, not per swap.
void sortDonorsByAmount(std::vector<DonorTotal>& donors) {
  std::vector<std::size_t> order(donors.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return donors[a].amount > donors[b].amount; });
  std::vector<DonorTotal> sorted;
  sorted.reserve(donors.size());
  for (std::size_t i : order) sorted.push_back(std::move(donors[i]));
  donors = std::move(sorted);
}

// A donor of a group while the rows are read: plain sums and views of the
// rows' texts (the rows stay put meanwhile), made into a DonorTotal at the
// end. Most donors give through one source: its sum is kept here, and a map
// is started only when a second source appears.
struct DonorTally {
  std::uint32_t group = 0;
  std::uint32_t position = 0;  // among the group's donors
  std::size_t idHash = 0;
  std::string id;         // copies: comparing with them reads this list, not an old row
  std::string_view nick;  // last non-empty nick seen, in the rows' table
  std::int64_t amount = 0;
  std::int64_t amount2 = 0;
  std::int64_t count = 0;
  std::uint32_t firstSource = 0;  // source number
  std::int64_t firstSourceAmount = 0;
  std::uint32_t sources = kNoSources;  // index into the spilled maps, or none

  static constexpr std::uint32_t kNoSources = 0xFFFFFFFFu;
};

}  // namespace

DonationSummary summarizeDonations(const std::vector<DonationRow>& rows, bool includeRepresentative, bool includeUnassigned,
                                   const RowGroupNumbers* numbers) {
  DonationSummary summary;
  // With the caller's numbers: the group of each number, once it has one.
  constexpr std::uint32_t kNoGroup = 0xFFFFFFFFu;
  std::vector<std::uint32_t> groupOfNumber(numbers ? numbers->count : 0, kNoGroup);
  const std::size_t unassignedHash = textHash(kUnassignedGroupName);
  FlatIndexSet seenKeys(rows.size());  // timed rows, keyed by what makes a repeat
  std::vector<GroupTotal> groups;
  std::vector<std::uint32_t> groupDonors;  // donors per group so far
  FlatIndexSet groupSet(64);               // group numbers, keyed by name
  // A group's sources as (group, source) pairs, in the order they first come.
  struct GroupSource {
    std::uint32_t group, source;
    SourceTally tally;
  };
  std::vector<GroupSource> groupSources;
  FlatIndexSet groupSourceSet(64);
  NameIds sources;  // by number: most rows repeat the source of the row before
  std::string_view lastSource;
  std::uint32_t lastSourceId = sources.idOf(lastSource);
  std::vector<DonorTally> donors;
  std::vector<OrderedMap<std::string, std::int64_t>> spilled;  // donors of several sources
  FlatIndexSet donorSet(rows.size() / 4);                      // donor numbers, keyed by group and id

  const auto kept = [&](const DonationRow& row) {
    return !(row.group.empty() && !includeUnassigned) && !(row.representative && !includeRepresentative);
  };
  const auto donorHash = [](std::size_t subjectHash, std::uint32_t group) { return subjectHash ^ (std::size_t{group} * 0x9E3779B97F4A7C15ull); };
  // Rows ahead of the one being added are hashed kLookahead rows early, and
  // the slots they will look at start loading then: the repeat set's and,
  // for a group already numbered, the donor set's (and half way, the donor).
  struct Ahead {
    RowHashes hashes;
    std::size_t repeat = 0;
    std::size_t donor = 0;
    bool donorGuessed = false;
  };
  std::array<Ahead, kLookahead> ring{};
  const auto lookAhead = [&](std::size_t j) {
    const DonationRow& row = rows[j];
    Ahead& a = ring[j % kLookahead];
    a.hashes = {textHash(row.subjectId), numbers ? 0 : textHash(row.group)};
    a.donorGuessed = false;
    if (hasTime(row)) {
      a.repeat = repeatKeyHash(row, a.hashes);
      seenKeys.prefetch(a.repeat);
    }
    if (kept(row)) {
      const std::uint32_t group =
          numbers ? groupOfNumber[numbers->ofRow[j]] : groupSet.likelyItem(row.group.empty() ? unassignedHash : a.hashes.group);
      if (group < groups.size()) {
        a.donor = donorHash(a.hashes.subject, group);
        a.donorGuessed = true;
        donorSet.prefetch(a.donor);
      }
    }
  };
  for (std::size_t j = 0; j < kLookahead && j < rows.size(); ++j) lookAhead(j);

  for (std::uint32_t index = 0; index < rows.size(); ++index) {
    const Ahead current = ring[index % kLookahead];
    if (index + kLookahead < rows.size()) lookAhead(index + kLookahead);
    if (const std::size_t half = index + kLookahead / 2; half < rows.size() && ring[half % kLookahead].donorGuessed)
      if (const std::uint32_t likely = donorSet.likelyItem(ring[half % kLookahead].donor); likely < donors.size())
        __builtin_prefetch(&donors[likely]);
    const DonationRow& row = rows[index];

    // Issues, in the order negative score, corrected, unassigned, repeat.
    if (row.flags.negativeScore) addIssue(summary.issues, row, "음수보정", "하트점수 음수(" + std::to_string(*row.score) + ")");
    if (row.flags.corrected) addIssue(summary.issues, row, "수정행", "기타=수정");
    const bool unassigned = row.group.empty();
    if (unassigned) addIssue(summary.issues, row, "미지정", "참여 그룹 미지정");
    // Without a time, repeats of the same amount by the same donor are normal.
    if (hasTime(row) && !seenKeys.insert(current.repeat, index, [&](std::uint32_t other) { return sameRepeatKey(row, rows[other]); }).second)
      addIssue(summary.issues, row, "중복추정", "동일 시각·후원자·금액·그룹 반복");
    if (!kept(row)) continue;

    std::string_view name = unassigned ? kUnassignedGroupName : std::string_view(row.group);
    std::pair<std::uint32_t, bool> found;
    if (numbers) {
      std::uint32_t& known = groupOfNumber[numbers->ofRow[index]];
      found = {known == kNoGroup ? static_cast<std::uint32_t>(groups.size()) : known, known == kNoGroup};
      known = found.first;
    } else {
      found = groupSet.insert(unassigned ? unassignedHash : current.hashes.group, static_cast<std::uint32_t>(groups.size()),
                              [&](std::uint32_t other) { return groups[other].name == name; });
    }
    const std::uint32_t g = found.first;  // a plain variable: lambdas below use it
    if (found.second) {
      GroupTotal& added = groups.emplace_back();
      added.name = std::string(name);
      added.isUnassigned = unassigned;
      added.isRepresentative = row.representative;
      groupDonors.push_back(0);
    }
    if (row.source.view() != lastSource) {
      lastSource = row.source.view();
      lastSourceId = sources.idOf(lastSource);
    }
    const std::uint32_t source = lastSourceId;
    const std::int64_t counted = row.amount > 0 ? 1 : 0;
    const auto placed = groupSourceSet.insert(numberPairHash(g, source), static_cast<std::uint32_t>(groupSources.size()), [&](std::uint32_t other) {
      return groupSources[other].group == g && groupSources[other].source == source;
    });
    if (placed.second) groupSources.push_back({g, source, {}});
    SourceTally& bySource = groupSources[placed.first].tally;
    bySource.amount += row.amount;
    bySource.amount2 += row.amount2;
    bySource.count += counted;

    const auto [d, newDonor] = donorSet.insert(donorHash(current.hashes.subject, g), static_cast<std::uint32_t>(donors.size()),
                                               [&](std::uint32_t other) { return donors[other].group == g && row.subjectId == donors[other].id; });
    if (newDonor) {
      DonorTally& added = donors.emplace_back();
      added.group = g;
      added.position = groupDonors[g]++;
      added.idHash = current.hashes.subject;
      added.id = row.subjectId;
      added.firstSource = source;
    }
    DonorTally& donor = donors[d];
    if (!row.subjectNick.empty()) donor.nick = row.subjectNick.view();
    donor.amount += row.amount;
    donor.amount2 += row.amount2;
    donor.count += counted;
    if (donor.sources != DonorTally::kNoSources) {
      spilled[donor.sources][sources.name(source)] += row.amount;
    } else if (donor.firstSource == source) {
      donor.firstSourceAmount += row.amount;
    } else {
      donor.sources = static_cast<std::uint32_t>(spilled.size());
      auto& map = spilled.emplace_back();
      map[sources.name(donor.firstSource)] = donor.firstSourceAmount;
      map[sources.name(source)] += row.amount;
    }
  }

  // Distinct ids over all groups, counted before the donors are reordered.
  FlatIndexSet subjects(donors.size());
  for (std::uint32_t d = 0; d < donors.size(); ++d) {
    const std::string& id = donors[d].id;
    if (subjects.insert(donors[d].idHash, d, [&](std::uint32_t other) { return donors[other].id == id; }).second) summary.totals.uniqueSubjects += 1;
  }
  for (const GroupSource& entry : groupSources) groups[entry.group].bySource[sources.name(entry.source)] = entry.tally;
  for (std::uint32_t g = 0; g < groups.size(); ++g) groups[g].donors.resize(groupDonors[g]);
  for (std::size_t d = 0; d < donors.size(); ++d) {
    // Each nick lies somewhere in the table: the ones a few donors on start loading now.
    if (d + kLookahead < donors.size()) __builtin_prefetch(donors[d + kLookahead].nick.data());
    DonorTally& tally = donors[d];
    DonorTotal& donor = groups[tally.group].donors[tally.position];
    donor.id = std::move(tally.id);
    donor.nick = tally.nick;
    donor.amount = tally.amount;
    donor.amount2 = tally.amount2;
    donor.count = tally.count;
    if (tally.sources != DonorTally::kNoSources) donor.bySource = std::move(spilled[tally.sources]);
    else donor.bySource[sources.name(tally.firstSource)] = tally.firstSourceAmount;
  }
  for (GroupTotal& t : groups) {
    for (const auto& donor : t.donors) {
      t.count += donor.count;
      t.totalAmount += donor.amount;
      t.totalAmount2 += donor.amount2;
    }
    t.uniqueSubjects = static_cast<std::int64_t>(t.donors.size());
    sortDonorsByAmount(t.donors);
    for (std::size_t i = 0; i < t.donors.size(); ++i) {
      t.donors[i].rank = static_cast<std::int64_t>(i + 1);
      t.donors[i].sharePct = sharePctOf(t.donors[i].amount, t.totalAmount);
    }
    summary.totals.count += t.count;
    summary.totals.totalAmount += t.totalAmount;
    summary.totals.totalAmount2 += t.totalAmount2;
  }
  summary.groups = std::move(groups);
  std::stable_sort(summary.groups.begin(), summary.groups.end(),
                   [](const GroupTotal& a, const GroupTotal& b) { return a.totalAmount > b.totalAmount; });
  summary.totals.groupCount = static_cast<std::int64_t>(summary.groups.size());
  return summary;
}

}  // namespace moasem
