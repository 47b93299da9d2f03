/*
 * Builds one settled season in memory and lends it to the output tests. Literal CSV texts, a
 * config and a set of rules pass through merging, import, payout inputs, settlement and the
 * per-round breakdown, in that order, because the later stages read what the earlier ones
 * produced. The season is computed on first use and then shared by reference, while the variant
 * with altered names and memos works on its own copy. Lookups by name throw when nothing matches,
 * so a mistyped name fails at the lookup.
 */
#include "outputs/tests/fixture_season.h"

#include <stdexcept>

#include "engine/import/compute_import.h"
#include "engine/import/merge_files.h"
#include "engine/payout/compute_settlement.h"
#include "engine/payout/payout_inputs_builder.h"

namespace moasem::testing {
namespace {

DonationFile csv(std::string name, std::string text) { return {std::move(name), std::nullopt, std::move(text)}; }

const char* kHeader = "후원시간,후원 아이디(닉네임),후원하트,참여BJ,종류\n";

// Hearts add up over rounds and donation kinds: 나래 gets 800 + 900 = 1,700, which at 100 won and a
// 45% rate makes 76,500; the 5,000 deduction leaves the 71,500 the ledger test expects. 라온 carries
// a different title in each round and must still come out as one broadcaster.
std::vector<DonationFile> fixtureFiles() {
  std::string round1 = std::string(kHeader) +
                       "2026-03-01 20:00:00,f1(하늘),1000,가람,일반\n"
                       "2026-03-01 20:01:00,f2(구름),300,가람,계좌입금\n"
                       "2026-03-01 20:02:00,f3(별),800,나래,일반\n"
                       "2026-03-01 20:03:00,f4(달),500,(부장) 라온,일반\n"
                       "2026-03-01 20:04:00,f5(해),200,마루,일반\n"
                       "2026-03-01 20:05:00,f6(비),100,바다,일반\n"
                       "2026-03-01 20:06:00,f7(눈),400,=1+2,일반\n"
                       "2026-03-01 20:07:00,f8(꽃),250,<img src=x onerror=alert`1`>,일반\n"
                       "2026-03-01 20:08:00,f9(잎),70,,일반\n";
  std::string round2 = std::string(kHeader) +
                       "2026-03-08 20:00:00,f1(하늘),600,가람,일반\n"
                       "2026-03-08 20:01:00,f3(별),900,나래,계좌입금\n"
                       "2026-03-08 20:02:00,f2(구름),1200,다솜,일반\n"
                       "2026-03-08 20:03:00,f4(달),300,(과장) 라온,일반\n"
                       "2026-03-08 20:04:00,f5(해),100,마루,일반\n";
  return {csv("1회차.csv", round1), csv("2회차.csv", round2)};
}

SeasonConfig fixtureConfig() {
  SeasonConfig c;
  c.season = "3월 시즌";
  c.platform = PlatformId::panda;
  c.unitKrw = 100;
  c.companyNetPct = 60;
  // Applies where no rule sets a rate: 마루 has 300 hearts, so 30,000 won and a share of 12,000.
  c.defaultRatePct = 40;
  Agency star;
  star.name = "별빛 Ent.";
  star.feePct = 10;
  star.taxMode = TaxMode::withholding33;
  star.account = "신한 · 110-123-456789 · 별빛";
  star.bizNo = "123-45-67890";
  Agency gana;
  gana.name = "가나";
  gana.feePct = 5;
  gana.taxMode = TaxMode::vat10;
  c.agencies = {star, gana};
  c.mcFees = {{"라온", 5, ShareBasis::gross}};
  return c;
}

// Keys are the names as the import yields them, without titles, and agency texts must equal the
// names in fixtureConfig. 마루 has no rule and settles on the defaults.
BjRules fixtureRules() {
  BjRules rules;
  BjRule garam;
  garam.ratePct = 50;
  garam.taxMode = TaxMode::withholding33;
  garam.account = "국민 123456-01-234567 가나다";
  garam.supports = {{"교통비", 10000}};
  rules.set("가람", garam);
  BjRule narae;
  narae.ratePct = 45;
  narae.agency = "별빛 Ent.";
  narae.deductions = {{"장비", 5000}};
  rules.set("나래", narae);
  BjRule dasom;
  dasom.agency = "별빛 Ent.";
  rules.set("다솜", dasom);
  BjRule raon;
  raon.ratePct = 30;
  raon.agency = "가나";
  rules.set("라온", raon);
  BjRule bada;
  bada.deductions = {{"선지급", 100000}};
  bada.account = "우리 · 1002-123-456789 · 바다";
  rules.set("바다", bada);
  BjRule formula;
  formula.account = "@bank · -123456 · +홍";
  formula.note = "=1+2, 쉼표";
  rules.set("=1+2", formula);
  BjRule markup;
  markup.account = "<b>토스</b> 1000-1234-5678 <i>x</i>";
  markup.note = "<script>alert(1)</script>";
  rules.set("<img src=x onerror=alert`1`>", markup);
  return rules;
}

}  // namespace

FixtureSeason settleFixture(const std::vector<DonationFile>& files, const SeasonConfig& config, const BjRules& rules) {
  FixtureSeason s;
  s.config = config;
  s.rules = rules;
  MergedImport merged = mergeDonationFiles(files);
  ImportOptions options;
  s.import = computeImport(merged.text, options);
  PayoutInputs inputs = buildPayoutInputs(s.import, {});
  s.result = computeSettlement(s.import.result, rules, config, inputs);
  // Takes the same two include flags as the import, so both treat those hearts alike, and needs
  // the finished settlement.
  s.rounds = roundBreakdown(roundSummariesOf(s.import, options.includeRepresentative, options.includeUnassigned), rules, config, s.result);
  return s;
}

const FixtureSeason& fixtureSeason() {
  // Built once, on the first call, and shared by the tests; copy it before changing anything.
  static const FixtureSeason season = settleFixture(fixtureFiles(), fixtureConfig(), fixtureRules());
  return season;
}

// The reference points into `result`, so do not pass a temporary and keep the reference.
const Recipient& recipientByName(const SettlementResult& result, const std::string& name) {
  for (const auto& r : result.recipients)
    if (r.name == name) return r;
  throw std::runtime_error("no recipient " + name);
}

const SettlementRow& rowByName(const SettlementResult& result, const std::string& name) {
  for (const auto& r : result.rows)
    if (r.name == name) return r;
  throw std::runtime_error("no settlement row " + name);
}

SettlementResult hostileSettlement() {
  SettlementResult result = fixtureSeason().result;
  // Changes the name wherever rows and recipients refer to each other, so payees and members still
  // match after the renaming.
  auto rename = [&result](const std::string& from, const std::string& to) {
    for (auto& row : result.rows) {
      if (row.name == from) row.name = to;
      if (row.payee == from) row.payee = to;
    }
    for (auto& recipient : result.recipients) {
      if (recipient.name == from) recipient.name = to;
      for (auto& member : recipient.members)
        if (member == from) member = to;
    }
  };
  rename("가람", kHostileName);
  rename("별빛 Ent.", "A&B <엔터>");
  // Runs after the renaming, because the account texts are chosen by the new name.
  for (auto& row : result.rows) {
    row.note = "<script>alert('x')</script>";
    if (row.name == kHostileName) row.account = "\"><link rel=stylesheet href=http://evil/x.css>";
  }
  for (auto& recipient : result.recipients) {
    recipient.note = "<iframe src=https://evil>";
    if (recipient.name == kHostileName) recipient.account = "\"><link rel=stylesheet href=http://evil/x.css>";
  }
  return result;
}

}  // namespace moasem::testing
