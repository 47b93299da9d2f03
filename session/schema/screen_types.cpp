// The workspace settings the settlement screen edits (as
// engine/platform/season_config_json.cpp and engine/payout/bj_rule.cpp write
// them), the platform presets, and what the screen's own operations take
// and answer.
#include "session/schema/field_helpers.h"

namespace moasem::session::schema {

// Declares the settings group. SeasonConfig and BjRule build on TaxMode and MoneyLine, which
// settlementTypeDecls() declares, so a change there also changes the stored settings described
// here. Null and 0 differ in the rates: a BjRule with ratePct null under a defaultRatePct of 60
// takes the season's 60, while ratePct 0 is a rate of its own. If both are null no rate is set,
// which SettlementRow reports as rateFrom 'unset'. SeasonConfig.platform also admits the empty
// string, but ChoosePlatformArgs does not, so a season can be stored without a platform though the
// operation cannot be asked to choose none.
std::vector<TypeDecl> screenTypeDecls() {
  // The flags exact and p2pSeparate have the literal type true, so a written false does not fit;
  // off is told by leaving the key out. In PayCycle, weekday belongs to 'week' and day to 'month':
  // every 'week' with weekday 1 is Monday, and every 'month' with day -1 is the last day. Days
  // stop at 28 because each month has that many. SourceWithRule.ruleIndex is a position, so 0 is
  // the first fee rule and only null means no deduction; test it against null, not for truth.
  // After sourceFees is reordered or shortened, an index from an earlier answer may point at
  // another rule.
  return {
      alias("PlatformId", "'panda' | 'youtube' | 'soop' | 'chzzk'"),
      alias("ShareBasis", "'gross' | 'net'"),
      record("SourceFee", {F("id", "string"), F("label", "string"), F("keywords", "string[]"), F("deductPct", "number"), F("perCountKrw", "number"),
                           O("exact", "true", "Matches only a source equal to a keyword.")}),
      record("McFee", {F("name", "string"), F("pct", "number"), F("basis", "ShareBasis")}),
      record("Agency", {F("name", "string"), F("feePct", "number | null"), F("taxMode", "TaxMode"), F("account", "string"), F("bizNo", "string"),
                        O("note", "string"), O("codePct", "number")}),
      record("PayCycle", {F("every", "'week' | 'month'"), O("weekday", "number", "0 = Sunday (week)."),
                          O("day", "number", "1–28, or −1 for the last day (month).")}),
      record("SeasonConfig",
             {F("season", "string"), F("platform", "PlatformId | ''"), F("unitKrw", "number"), F("defaultRatePct", "number | null", "Null: not set."),
              F("defaultTaxMode", "TaxMode"), F("companyNetPct", "number"), F("shareBasis", "ShareBasis"), F("sourceFees", "SourceFee[]"),
              F("mcFees", "McFee[]"), F("agencies", "Agency[]"), F("expenses", "MoneyLine[]"), F("rankPrizes", "MoneyLine[]"),
              O("roundSupportKrw", "number"), O("defaultAgencyFeePct", "number"), O("p2pSeparate", "true"),
              O("p2pCodePct", "number", "Absent reads as 60."), O("p2pSiteRules", "Record<string, 'p2p' | 'normal'>"), O("payDate", "string"),
              O("payCycle", "PayCycle")},
             "The season settings as stored (cleaned when read)."),
      record("BjRule",
             {F("basis", "'amount' | 'none'"), F("ratePct", "number | null", "Null: the season default."), F("supports", "MoneyLine[]"),
              F("deductions", "MoneyLine[]"), F("taxMode", "TaxMode | null", "Null: the season default."), F("account", "string"),
              F("agency", "string"), F("bizNo", "string"), O("note", "string"), O("codePct", "number"), O("agencyFeePct", "number")},
             "One broadcaster's saved rule."),
      record("PresetNote", {F("sure", "boolean", "Shown as 확인된 값, else 추정값."), F("text", "string")}),
      record("PlatformPreset", {F("id", "PlatformId"), F("label", "string"), F("unitKrw", "number"), F("shareBasis", "ShareBasis"),
                                F("sourceFees", "SourceFee[]"), F("codes", "number[]"), F("codeNotes", "Record<string, string>"),
                                F("companyNetPct", "number | null", "Null: choosing the platform keeps the current code."), F("summary", "string"),
                                F("codesNote", "PresetNote | null"), F("feeNotes", "Record<string, PresetNote>")}),
      record("PlatformPresets", {F("presets", "PlatformPreset[]")}),
      record("ChoosePlatformArgs", {F("platform", "PlatformId")}),
      record("PlatformAnswer", {F("changed", "boolean", "The platform itself changed (not only switched on)."), F("state", "string"),
                                F("imported", "ImportAnswer", "The import and settlement under the chosen platform.")}),
      record("DefaultRateArgs", {F("names", "string[]", "Broadcasters whose own rate is removed.")}),
      record("SourceDeductionArgs", {F("source", "string"), F("pct", "number")}),
      record("CarryOver", {F("season", "string"), F("lines", "number"), F("fileSeason", "string")},
             "Last season's supports, deductions and expenses still in place."),
      record("CarryOverAnswer", {F("carryOver", "CarryOver | null")}),
      record("SourceWithRule", {F("source", "string"), F("units", "number"), F("krw", "number", "The units in won at the shown unit."),
                                F("count", "number"), F("ruleIndex", "number | null", "Index into sourceFees; null: no deduction.")}),
      record("UnassignedWon",
             {F("key", "string"), F("krw", "number"), F("bankDeposit", "boolean", "Looks like an account transfer nobody matched.")}),
      record("ScreenFacts",
             {F("sources", "SourceWithRule[]", "Most units first."), F("unassignedWon", "UnassignedWon[]"),
              F("displayUnitKrw", "number", "Won of one unit as amounts are shown.")},
             "What the settlement screen's editors show about the loaded file."),
  };
}

}  // namespace moasem::session::schema
