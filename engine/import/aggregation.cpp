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

// `seen` holds the numbers of the timed rows before this one.
void addIssues(const std::vector<DonationRow>& rows, std::uint32_t index, const RowHashes& hashes,
               FlatIndexSet& seen, std::vector<ImportIssue>& issues) {
  const DonationRow& row = rows[index];
  auto issue = [&](std::string type, std::string note) {
    ImportIssue i;
    i.rowIndex = row.rowIndex;
    i.type = std::move(type);
    i.group = row.group.empty() ? std::string(kUnassignedGroupName) : row.group;
    i.subject = row.subjectNick.empty() ? row.subjectId : row.subjectNick;
    i.amount = row.amount;
    i.note = std::move(note);
    issues.push_back(std::move(i));
  };
  if (row.flags.negativeScore) issue("음수보정", "하트점수 음수(" + std::to_string(*row.score) + ")");
  if (row.flags.corrected) issue("수정행", "기타=수정");
  if (row.group.empty()) issue("미지정", "참여 그룹 미지정");
  // Without a time, repeats of the same amount by the same donor are normal.
  if (row.timestamp && !row.timestamp->empty() &&
      !seen.insert(repeatKeyHash(row, hashes), index, [&](std::uint32_t other) { return sameRepeatKey(row, rows[other]); })
           .second)
    issue("중복추정", "동일 시각·후원자·금액·그룹 반복");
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
  const std::string* id = nullptr;
  const std::string* nick = nullptr;  // last non-empty nick seen
  std::int64_t amount = 0;
  std::int64_t amount2 = 0;
  std::int64_t count = 0;
  const std::string* firstSource = nullptr;
  std::int64_t firstSourceAmount = 0;
  std::uint32_t sources = kNoSources;  // index into the spilled maps, or none

  static constexpr std::uint32_t kNoSources = 0xFFFFFFFFu;
};

}  // namespace

DonationSummary summarizeDonations(const std::vector<DonationRow>& rows, bool includeRepresentative,
                                   bool includeUnassigned) {
  DonationSummary summary;
  const std::size_t unassignedHash = textHash(kUnassignedGroupName);
  FlatIndexSet seenKeys(rows.size());
  std::vector<GroupTotal> groups;
  std::vector<std::uint32_t> groupDonors;  // donors per group so far
  FlatIndexSet groupSet(64);  // group numbers, keyed by name
  std::vector<DonorTally> donors;
  std::vector<OrderedMap<std::string, std::int64_t>> spilled;  // donors of several sources
  FlatIndexSet donorSet(rows.size() / 4);  // donor numbers, keyed by group and id
  for (std::uint32_t index = 0; index < rows.size(); ++index) {
    const DonationRow& row = rows[index];
    const RowHashes hashes{textHash(row.subjectId), textHash(row.group)};
    addIssues(rows, index, hashes, seenKeys, summary.issues);
    bool unassigned = row.group.empty();
    if (unassigned && !includeUnassigned) continue;
    if (row.representative && !includeRepresentative) continue;
    std::string_view name = unassigned ? kUnassignedGroupName : std::string_view(row.group);
    const auto [g, newGroup] =
        groupSet.insert(unassigned ? unassignedHash : hashes.group, static_cast<std::uint32_t>(groups.size()),
                        [&](std::uint32_t other) { return groups[other].name == name; });
    const std::uint32_t groupNumber = g;  // a plain variable, for the lambda below
    if (newGroup) {
      groups.emplace_back();
      groups.back().name = std::string(name);
      groups.back().isUnassigned = unassigned;
      groups.back().isRepresentative = row.representative;
      groupDonors.push_back(0);
    }
    GroupTotal& group = groups[g];
    std::int64_t counted = row.amount > 0 ? 1 : 0;
    SourceTally& bySource = group.bySource[row.source];
    bySource.amount += row.amount;
    bySource.amount2 += row.amount2;
    bySource.count += counted;
    auto [d, newDonor] =
        donorSet.insert(hashes.subject ^ (std::size_t{groupNumber} * 0x9E3779B97F4A7C15ull), static_cast<std::uint32_t>(donors.size()),
                        [&](std::uint32_t other) {
                          return donors[other].group == groupNumber && *donors[other].id == row.subjectId;
                        });
    if (newDonor) {
      DonorTally& added = donors.emplace_back();
      added.group = g;
      added.position = groupDonors[g]++;
      added.idHash = hashes.subject;
      added.id = &row.subjectId;
      added.firstSource = &row.source;
    }
    DonorTally& donor = donors[d];
    if (!row.subjectNick.empty()) donor.nick = &row.subjectNick;
    donor.amount += row.amount;
    donor.amount2 += row.amount2;
    donor.count += counted;
    if (donor.sources != DonorTally::kNoSources) {
      spilled[donor.sources][row.source] += row.amount;
    } else if (*donor.firstSource == row.source) {
      donor.firstSourceAmount += row.amount;
    } else {
      donor.sources = static_cast<std::uint32_t>(spilled.size());
      auto& map = spilled.emplace_back();
      map[*donor.firstSource] = donor.firstSourceAmount;
      map[row.source] += row.amount;
    }
  }

  // Distinct ids over all groups, counted before the donors are reordered.
  FlatIndexSet subjects(donors.size());
  for (std::uint32_t d = 0; d < donors.size(); ++d) {
    const std::string& id = *donors[d].id;
    if (subjects.insert(donors[d].idHash, d, [&](std::uint32_t other) { return *donors[other].id == id; }).second)
      summary.totals.uniqueSubjects += 1;
  }
  for (std::uint32_t g = 0; g < groups.size(); ++g) groups[g].donors.resize(groupDonors[g]);
  for (DonorTally& tally : donors) {
    DonorTotal& donor = groups[tally.group].donors[tally.position];
    donor.id = *tally.id;
    if (tally.nick) donor.nick = *tally.nick;
    donor.amount = tally.amount;
    donor.amount2 = tally.amount2;
    donor.count = tally.count;
    if (tally.sources != DonorTally::kNoSources)
      donor.bySource = std::move(spilled[tally.sources]);
    else
      donor.bySource[*tally.firstSource] = tally.firstSourceAmount;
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
