#include "engine/import/aggregation.h"

#include <algorithm>
#include <cmath>

#include "engine/import/flat_index_set.h"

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
  return a.amount == b.amount && *a.timestamp == *b.timestamp && a.subjectId == b.subjectId && a.group == b.group;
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

// Issues in row order: negative score, corrected, unassigned, repeat.
// Without a time, repeats of the same amount by the same donor are normal.
void addIssues(const std::vector<DonationRow>& rows, const std::vector<std::size_t>& repeatHashes,
               std::vector<ImportIssue>& issues) {
  FlatIndexSet seen(rows.size());
  for (std::uint32_t index = 0; index < rows.size(); ++index) {
    if (index + kLookahead < rows.size()) seen.prefetch(repeatHashes[index + kLookahead]);
    const DonationRow& row = rows[index];
    if (row.flags.negativeScore) addIssue(issues, row, "음수보정", "하트점수 음수(" + std::to_string(*row.score) + ")");
    if (row.flags.corrected) addIssue(issues, row, "수정행", "기타=수정");
    if (row.group.empty()) addIssue(issues, row, "미지정", "참여 그룹 미지정");
    if (hasTime(row) &&
        !seen.insert(repeatHashes[index], index, [&](std::uint32_t other) { return sameRepeatKey(row, rows[other]); })
             .second)
      addIssue(issues, row, "중복추정", "동일 시각·후원자·금액·그룹 반복");
  }
}

double sharePctOf(std::int64_t amount, std::int64_t total) {
  if (total <= 0) return 0;
  return std::floor(static_cast<double>(amount) / static_cast<double>(total) * 1000 + 0.5) / 10;
}

// Stable by amount, largest first; the donors are moved once, not per swap.
void sortDonorsByAmount(std::vector<DonorTotal>& donors) {
  std::vector<std::size_t> order(donors.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return donors[a].amount > donors[b].amount; });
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
  std::string id;  // copies: comparing with them reads this list, not an old row
  const std::string* nick = nullptr;  // last non-empty nick seen
  std::int64_t amount = 0;
  std::int64_t amount2 = 0;
  std::int64_t count = 0;
  std::string firstSource;
  std::int64_t firstSourceAmount = 0;
  std::uint32_t sources = kNoSources;  // index into the spilled maps, or none

  static constexpr std::uint32_t kNoSources = 0xFFFFFFFFu;
};

}  // namespace

DonationSummary summarizeDonations(const std::vector<DonationRow>& rows, bool includeRepresentative,
                                   bool includeUnassigned) {
  DonationSummary summary;
  constexpr std::uint32_t kLeftOut = 0xFFFFFFFFu;
  std::vector<RowHashes> hashes(rows.size());
  std::vector<std::size_t> repeatHashes(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    hashes[i] = {textHash(rows[i].subjectId), textHash(rows[i].group)};
    if (hasTime(rows[i])) repeatHashes[i] = repeatKeyHash(rows[i], hashes[i]);
  }
  addIssues(rows, repeatHashes, summary.issues);

  // Groups and their sources, in the order their first kept row comes.
  const std::size_t unassignedHash = textHash(kUnassignedGroupName);
  std::vector<GroupTotal> groups;
  std::vector<std::uint32_t> groupOf(rows.size(), kLeftOut);
  FlatIndexSet groupSet(64);  // group numbers, keyed by name
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const DonationRow& row = rows[i];
    const bool unassigned = row.group.empty();
    if (unassigned && !includeUnassigned) continue;
    if (row.representative && !includeRepresentative) continue;
    std::string_view name = unassigned ? kUnassignedGroupName : std::string_view(row.group);
    const auto [g, newGroup] =
        groupSet.insert(unassigned ? unassignedHash : hashes[i].group, static_cast<std::uint32_t>(groups.size()),
                        [&](std::uint32_t other) { return groups[other].name == name; });
    if (newGroup) {
      groups.emplace_back();
      groups.back().name = std::string(name);
      groups.back().isUnassigned = unassigned;
      groups.back().isRepresentative = row.representative;
    }
    groupOf[i] = g;
    SourceTally& bySource = groups[g].bySource[row.source];
    bySource.amount += row.amount;
    bySource.amount2 += row.amount2;
    bySource.count += row.amount > 0 ? 1 : 0;
  }

  // Donors, keyed by group and id.
  const auto donorHash = [&](std::size_t i) {
    return hashes[i].subject ^ (std::size_t{groupOf[i]} * 0x9E3779B97F4A7C15ull);
  };
  std::vector<std::uint32_t> groupDonors(groups.size());  // donors per group so far
  std::vector<DonorTally> donors;
  std::vector<OrderedMap<std::string, std::int64_t>> spilled;  // donors of several sources
  FlatIndexSet donorSet(rows.size() / 4);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // The slot first, then (half way) the donor it names.
    if (i + kLookahead < rows.size() && groupOf[i + kLookahead] != kLeftOut) donorSet.prefetch(donorHash(i + kLookahead));
    if (const std::size_t ahead = i + kLookahead / 2; ahead < rows.size() && groupOf[ahead] != kLeftOut)
      if (const std::uint32_t likely = donorSet.likelyItem(donorHash(ahead)); likely < donors.size())
        __builtin_prefetch(&donors[likely]);
    const std::uint32_t g = groupOf[i];
    if (g == kLeftOut) continue;
    const DonationRow& row = rows[i];
    auto [d, newDonor] = donorSet.insert(donorHash(i), static_cast<std::uint32_t>(donors.size()), [&](std::uint32_t other) {
      return donors[other].group == g && donors[other].id == row.subjectId;
    });
    if (newDonor) {
      DonorTally& added = donors.emplace_back();
      added.group = g;
      added.position = groupDonors[g]++;
      added.idHash = hashes[i].subject;
      added.id = row.subjectId;
      added.firstSource = row.source;
    }
    DonorTally& donor = donors[d];
    if (!row.subjectNick.empty()) donor.nick = &row.subjectNick;
    donor.amount += row.amount;
    donor.amount2 += row.amount2;
    donor.count += row.amount > 0 ? 1 : 0;
    if (donor.sources != DonorTally::kNoSources) {
      spilled[donor.sources][row.source] += row.amount;
    } else if (donor.firstSource == row.source) {
      donor.firstSourceAmount += row.amount;
    } else {
      donor.sources = static_cast<std::uint32_t>(spilled.size());
      auto& map = spilled.emplace_back();
      map[donor.firstSource] = donor.firstSourceAmount;
      map[row.source] += row.amount;
    }
  }

  // Distinct ids over all groups, counted before the donors are reordered.
  FlatIndexSet subjects(donors.size());
  for (std::uint32_t d = 0; d < donors.size(); ++d) {
    const std::string& id = donors[d].id;
    if (subjects.insert(donors[d].idHash, d, [&](std::uint32_t other) { return donors[other].id == id; }).second)
      summary.totals.uniqueSubjects += 1;
  }
  for (std::uint32_t g = 0; g < groups.size(); ++g) groups[g].donors.resize(groupDonors[g]);
  for (DonorTally& tally : donors) {
    DonorTotal& donor = groups[tally.group].donors[tally.position];
    donor.id = std::move(tally.id);
    if (tally.nick) donor.nick = *tally.nick;
    donor.amount = tally.amount;
    donor.amount2 = tally.amount2;
    donor.count = tally.count;
    if (tally.sources != DonorTally::kNoSources)
      donor.bySource = std::move(spilled[tally.sources]);
    else
      donor.bySource[tally.firstSource] = tally.firstSourceAmount;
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
