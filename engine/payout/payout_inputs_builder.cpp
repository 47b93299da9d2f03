/*
 * Gathers the settlement's side inputs from an import and the options set on screen. Season totals
 * are copied as they are, while ranks, assigned donations and appearances are narrowed to the
 * selected rounds. Ranks and assignees are resolved through the aliases before exclusion is
 * tested, so a name merged into an excluded performer is left out as well.
 */
#include "engine/payout/payout_inputs_builder.h"

#include <algorithm>
#include <set>

#include "base/text.h"

namespace moasem {
namespace {

// Refers to the caller's import and options, so it must not outlive the call.
struct Scope {
  const ImportResult& import;
  const PayoutWorkingOptions& options;
  OrderedMap<std::string, std::string> aliases;
  std::set<std::string> excluded;

  bool roundSelected(const std::string& round) const {
    // An import without rounds accepts any round name, even when a selection is set.
    if (!options.selectedRounds || import.rounds.empty()) return true;
    const auto& rounds = *options.selectedRounds;
    return std::find(rounds.begin(), rounds.end(), round) != rounds.end();
  }
  std::string resolve(const std::string& name) const {
    // Follows one step only: with A → B and B → C, A becomes B. A blank target leaves the name as
    // it is.
    const std::string* target = aliases.find(name);
    return target && !trimView(*target).empty() ? *target : name;
  }
};

RoundRanks roundRanksOf(const Scope& scope) {
  RoundRanks merged;
  for (const auto& [round, ranks] : scope.import.fileRanks)
    if (scope.roundSelected(round))
      for (const auto& [name, rank] : ranks) merged[round].set(name, rank);
  // Runs after the file ranks so that a typed rank replaces the file's; a blank one leaves it in
  // place.
  for (const auto& [round, ranks] : scope.options.manualRanks)
    if (scope.roundSelected(round))
      for (const auto& [name, rank] : ranks) {
        std::string title = trim(rank);
        if (!title.empty()) merged[round].set(name, title);
      }
  RoundRanks out;
  for (const auto& [round, ranks] : merged) {
    auto& resolved = out[round];
    for (const auto& [name, rank] : ranks) {
      std::string target = scope.resolve(name);
      if (scope.excluded.count(target)) continue;
      if (target == name) resolved.set(name, rank);
      else if (!ranks.contains(target) && !resolved.contains(target)) resolved.set(target, rank);  // own entry wins
    }
  }
  return out;
}

}  // namespace

PayoutInputs buildPayoutInputs(const ImportResult& import, const PayoutWorkingOptions& options) {
  Scope scope{import, options, {}, {}};
  for (const auto& [name, target] : options.aliases)
    if (!import.skippedAliases.contains(name)) scope.aliases.set(name, target);
  for (const auto& [name, tally] : import.excluded) scope.excluded.insert(name);

  PayoutInputs in;
  in.revenueUnits = import.totalUnits;
  in.revenueBySource = import.sourceTotals;
  in.revenueByGroup = import.groupSources;
  in.donorSitesByGroup = import.groupSites;
  in.roundRanks = roundRanksOf(scope);

  OrderedMap<std::string, AssignedTally> assigned;
  std::int64_t unowned = 0;
  for (const auto& donation : import.unassigned) {
    if (!scope.roundSelected(donation.round)) continue;
    std::string assignee = donation.assignedTo ? trim(*donation.assignedTo) : std::string();
    // Donations nobody was assigned to become the unowned units; those assigned to an excluded
    // performer are counted nowhere here.
    if (assignee.empty()) {
      unowned += donation.amount;
      continue;
    }
    std::string target = scope.resolve(assignee);
    if (scope.excluded.count(target)) continue;
    AssignedTally& tally = assigned[target];
    tally.count += 1;
    tally.units += donation.amount;
  }
  in.assigned = std::move(assigned);
  in.unownedUnits = unowned;

  OrderedMap<std::string, std::int64_t> appearances;
  if (import.rounds.empty()) {
    // Without rounds each named group counts as having appeared once.
    for (const auto& g : import.result.groups)
      if (!g.isUnassigned) appearances.set(g.name, 1);
  } else {
    for (const auto& round : import.rounds) {
      if (!scope.roundSelected(round)) continue;
      const auto* bjs = import.roundBjs.find(round);
      if (!bjs) continue;
      // A name listed twice in one round and once in another has two appearances, not three.
      std::set<std::string> seen;
      for (const auto& name : *bjs)
        if (!name.empty() && name != "(미지정)" && seen.insert(name).second) appearances[name] += 1;
    }
  }
  in.appearances = std::move(appearances);
  in.merged = import.merged;
  in.excluded = import.excluded;
  return in;
}

}  // namespace moasem
