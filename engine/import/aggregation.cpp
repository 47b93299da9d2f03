#include "engine/import/aggregation.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "engine/import/flat_index_set.h"

namespace moasem {

namespace {

struct GroupBuild {
  GroupTotal total;
  std::unordered_map<std::string_view, std::size_t> donorIndex;  // views into the rows
};

std::size_t repeatKeyHash(const DonationRow& row) {
  std::hash<std::string_view> h;
  std::size_t v = h(*row.timestamp);
  v = v * 1000003u ^ h(row.subjectId);
  v = v * 1000003u ^ h(row.group);
  return v * 1000003u ^ std::hash<std::int64_t>()(row.amount);
}

bool sameRepeatKey(const DonationRow& a, const DonationRow& b) {
  return a.amount == b.amount && *a.timestamp == *b.timestamp && a.subjectId == b.subjectId && a.group == b.group;
}

// `seen` holds the numbers of the timed rows before this one.
void addIssues(const std::vector<DonationRow>& rows, std::uint32_t index, FlatIndexSet& seen,
               std::vector<ImportIssue>& issues) {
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
      !seen.insert(repeatKeyHash(row), index, [&](std::uint32_t other) { return sameRepeatKey(row, rows[other]); }).second)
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

}  // namespace

DonationSummary summarizeDonations(const std::vector<DonationRow>& rows, bool includeRepresentative,
                                   bool includeUnassigned) {
  DonationSummary summary;
  FlatIndexSet seenKeys(rows.size());
  std::vector<GroupBuild> groups;
  // Keys are views into the rows (or the unassigned name), which outlive the maps.
  std::unordered_map<std::string_view, std::size_t> groupIndex;
  for (std::uint32_t index = 0; index < rows.size(); ++index) {
    const DonationRow& row = rows[index];
    addIssues(rows, index, seenKeys, summary.issues);
    bool unassigned = row.group.empty();
    if (unassigned && !includeUnassigned) continue;
    if (row.representative && !includeRepresentative) continue;
    std::string_view name = unassigned ? kUnassignedGroupName : std::string_view(row.group);
    auto [it, added] = groupIndex.try_emplace(name, groups.size());
    if (added) {
      groups.emplace_back();
      groups.back().total.name = std::string(name);
      groups.back().total.isUnassigned = unassigned;
      groups.back().total.isRepresentative = row.representative;
    }
    GroupBuild& g = groups[it->second];
    std::int64_t counted = row.amount > 0 ? 1 : 0;
    SourceTally& bySource = g.total.bySource[row.source];
    bySource.amount += row.amount;
    bySource.amount2 += row.amount2;
    bySource.count += counted;
    auto [d, newDonor] = g.donorIndex.try_emplace(row.subjectId, g.total.donors.size());
    if (newDonor) {
      g.total.donors.emplace_back();
      g.total.donors.back().id = row.subjectId;
    }
    DonorTotal& donor = g.total.donors[d->second];
    if (!row.subjectNick.empty()) donor.nick = row.subjectNick;
    donor.amount += row.amount;
    donor.amount2 += row.amount2;
    donor.count += counted;
    donor.bySource[row.source] += row.amount;
  }

  std::unordered_set<std::string_view> allSubjects;
  for (auto& g : groups) {
    GroupTotal& t = g.total;
    for (const auto& donor : t.donors) {
      t.count += donor.count;
      t.totalAmount += donor.amount;
      t.totalAmount2 += donor.amount2;
    }
    for (const auto& [id, index] : g.donorIndex) allSubjects.insert(id);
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
  summary.totals.uniqueSubjects = static_cast<std::int64_t>(allSubjects.size());
  summary.groups.reserve(groups.size());
  for (auto& g : groups) summary.groups.push_back(std::move(g.total));
  std::stable_sort(summary.groups.begin(), summary.groups.end(),
                   [](const GroupTotal& a, const GroupTotal& b) { return a.totalAmount > b.totalAmount; });
  summary.totals.groupCount = static_cast<std::int64_t>(summary.groups.size());
  return summary;
}

}  // namespace moasem
