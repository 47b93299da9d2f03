/*
 * Settlement tests pass group totals through summaryOf, add rules and a config, and read the
 * computed result back by name. The lookups return references into that result, so it must outlive
 * them. A missing name throws, which fails the test at the lookup.
 */
#pragma once
// Small builders for settlement tests.

#include <string>
#include <utility>
#include <vector>

#include "engine/payout/compute_settlement.h"

namespace moasem::testing {

// The count applies to each source, not to the group: two sources of 100 and 50 units with the
// default count give a total of 150 and a count of 2.
inline GroupTotal group(std::string name, std::vector<std::pair<std::string, std::int64_t>> sources, std::int64_t count = 1) {
  GroupTotal g;
  g.name = std::move(name);
  for (auto& [source, units] : sources) {
    g.bySource.set(source, SourceTally{units, 0, count});
    g.totalAmount += units;
    g.count += count;
  }
  return g;
}

inline GroupTotal group(std::string name, std::int64_t units) { return group(std::move(name), {{"", units}}); }

inline DonationSummary summaryOf(std::vector<GroupTotal> groups) {
  DonationSummary s;
  s.groups = std::move(groups);
  return s;
}

// One unit is worth 100 won here, so 1,000 units make 100,000 won.
inline SeasonConfig pandaConfig(double codePct = 60) {
  SeasonConfig c;
  c.platform = PlatformId::panda;
  c.unitKrw = 100;
  c.companyNetPct = codePct;
  return c;
}

inline BjRule rateRule(double pct, std::optional<TaxMode> mode = std::nullopt) {
  BjRule r;
  r.ratePct = pct;
  r.taxMode = mode;
  return r;
}

inline const SettlementRow& rowNamed(const SettlementResult& r, const std::string& name) {
  for (const auto& row : r.rows)
    if (row.name == name) return row;
  throw std::runtime_error("no row " + name);
}

inline const Recipient& recipientNamed(const SettlementResult& r, const std::string& name) {
  for (const auto& x : r.recipients)
    if (x.name == name) return x;
  throw std::runtime_error("no recipient " + name);
}

inline std::vector<std::string> checkTypes(const SettlementResult& r) {
  std::vector<std::string> out;
  for (const auto& c : r.checks) out.push_back(c.type);
  return out;
}

}  // namespace moasem::testing
