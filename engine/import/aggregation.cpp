#include "engine/import/aggregation.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

namespace moasem {

namespace {

struct GroupBuild {
  GroupTotal total;
  std::unordered_map<std::string, std::size_t> donorIndex;
};

// Views into the rows, which outlive the summary: no key is copied.
struct RepeatKey {
  std::string_view time, subject, group;
  std::int64_t amount;
  bool operator==(const RepeatKey&) const = default;
};

struct RepeatKeyHash {
  std::size_t operator()(const RepeatKey& k) const {
    std::hash<std::string_view> h;
    std::size_t v = h(k.time);
    v = v * 1000003u ^ h(k.subject);
    v = v * 1000003u ^ h(k.group);
    return v * 1000003u ^ std::hash<std::int64_t>()(k.amount);
  }
};

using RepeatKeys = std::unordered_set<RepeatKey, RepeatKeyHash>;

void addIssues(const DonationRow& row, RepeatKeys& seenKeys, std::vector<ImportIssue>& issues) {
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
  if (row.timestamp && !row.timestamp->empty() && !seenKeys.insert({*row.timestamp, row.subjectId, row.group, row.amount}).second)
    issue("중복추정", "동일 시각·후원자·금액·그룹 반복");
}

double sharePctOf(std::int64_t amount, std::int64_t total) {
  if (total <= 0) return 0;
  return std::floor(static_cast<double>(amount) / static_cast<double>(total) * 1000 + 0.5) / 10;
}

}  // namespace

DonationSummary summarizeDonations(const std::vector<DonationRow>& rows, bool includeRepresentative,
                                   bool includeUnassigned) {
  DonationSummary summary;
  RepeatKeys seenKeys;
  seenKeys.reserve(rows.size());
  std::vector<GroupBuild> groups;
  std::unordered_map<std::string, std::size_t> groupIndex;
  for (const auto& row : rows) {
    addIssues(row, seenKeys, summary.issues);
    bool unassigned = row.group.empty();
    if (unassigned && !includeUnassigned) continue;
    if (row.representative && !includeRepresentative) continue;
    std::string name = unassigned ? std::string(kUnassignedGroupName) : row.group;
    auto [it, added] = groupIndex.try_emplace(name, groups.size());
    if (added) {
      groups.emplace_back();
      groups.back().total.name = name;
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

  std::unordered_set<std::string> allSubjects;
  for (auto& g : groups) {
    GroupTotal& t = g.total;
    for (const auto& donor : t.donors) {
      t.count += donor.count;
      t.totalAmount += donor.amount;
      t.totalAmount2 += donor.amount2;
      allSubjects.insert(donor.id);
    }
    t.uniqueSubjects = static_cast<std::int64_t>(t.donors.size());
    std::stable_sort(t.donors.begin(), t.donors.end(),
                     [](const DonorTotal& a, const DonorTotal& b) { return a.amount > b.amount; });
    for (std::size_t i = 0; i < t.donors.size(); ++i) {
      t.donors[i].rank = static_cast<std::int64_t>(i + 1);
      t.donors[i].sharePct = sharePctOf(t.donors[i].amount, t.totalAmount);
    }
    summary.totals.count += t.count;
    summary.totals.totalAmount += t.totalAmount;
    summary.totals.totalAmount2 += t.totalAmount2;
    summary.groups.push_back(std::move(t));
  }
  std::stable_sort(summary.groups.begin(), summary.groups.end(),
                   [](const GroupTotal& a, const GroupTotal& b) { return a.totalAmount > b.totalAmount; });
  summary.totals.uniqueSubjects = static_cast<std::int64_t>(allSubjects.size());
  summary.totals.groupCount = static_cast<std::int64_t>(summary.groups.size());
  return summary;
}

}  // namespace moasem
