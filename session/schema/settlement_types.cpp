// The settlement's records as engine/payout/payout_json.cpp writes them.
// Won amounts are integers.
#include "session/schema/field_helpers.h"

namespace moasem::session::schema {

// Declares the settlement group, with SettlementResult as its outermost record: it carries the
// config beside the rows, recipients, checks and summary. MoneyLine, TaxMode and SettlementCheck
// are also used by the settings and season groups, so changing one of them reaches past this
// answer. The type subset has just one number type, so it cannot state that won amounts are
// integers, nor tell won from percent. Many names show it by ending in Krw or Pct, but netPay,
// incomeTax, supportTotal and amount are won without such an ending.
std::vector<TypeDecl> settlementTypeDecls() {
  // SettlementRow spells out 'gross' | 'net' for shareBasis instead of naming the ShareBasis
  // alias, so a value added to the alias must be added here as well; basis likewise repeats the
  // two values of BjRule.basis. ratePct is a plain number here although the saved rule and the
  // season default may be null, so a missing rate has to be read from rateFrom 'unset', not from
  // ratePct. Recipient has one agencyFeePct and also agencyFeeParts, whose entries each carry
  // their own pct, members and fee. In SettlementSummary, p2p and marginPct are the two fields
  // that may be null, so test them before use.
  return {
      alias("TaxMode", "'withholding33' | 'vat10' | 'none'"),
      record("MoneyLine", {F("label", "string"), F("amount", "number")}),
      record("SourceLine", {F("label", "string"), F("sources", "string[]"), F("units", "number"), F("count", "number"),
                            F("grossKrw", "number"), F("deductPct", "number"), F("perCountKrw", "number"),
                            F("netKrw", "number")}),
      record("SettlementRow",
             {F("name", "string"), F("isRepresentative", "boolean"), F("isUnassigned", "boolean"),
              F("isMcOnly", "boolean"), F("ruleSource", "string"), F("rateFrom", "'bj' | 'season' | 'unset'"),
              F("basis", "'none' | 'amount'"), F("basisLabel", "string"), F("shareBasis", "'gross' | 'net'"),
              F("quantity", "number"), F("grossKrw", "number"), O("sourceLines", "SourceLine[]", "Net share basis only."),
              F("donationCount", "number"), F("baseKrw", "number"), F("ratePct", "number"), F("shareKrw", "number"),
              F("mcFeeKrw", "number"), F("mcFeeNote", "string"), F("supports", "MoneyLine[]"),
              F("supportTotal", "number"), F("prizes", "MoneyLine[]"), F("prizeTotal", "number"),
              F("deductions", "MoneyLine[]"), F("deductionTotal", "number"), F("preTaxKrw", "number"),
              F("taxMode", "TaxMode"), F("taxModeLabel", "string"), F("taxableKrw", "number"), F("vatKrw", "number"),
              F("incomeTax", "number"), F("localTax", "number"), F("netPay", "number"), F("agency", "string"),
              F("payee", "string"), F("account", "string"), F("bizNo", "string"), F("note", "string"),
              F("autoNotes", "string[]"), F("companyReceiptKrw", "number"), F("codePct", "number"),
              F("codeFrom", "string"), F("agencyFeeShareKrw", "number"), F("agencyFeeBaseKrw", "number"),
              F("agencyFeePct", "number"), F("agencyFeeFrom", "string"), F("p2pKrw", "number"),
              F("companyShareKrw", "number")}),
      record("AgencyFeePart", {F("pct", "number"), F("members", "string[]"), F("baseKrw", "number"),
                               F("p2pKrw", "number"), F("feeKrw", "number")}),
      record("Recipient",
             {F("name", "string"), F("kind", "string"), F("members", "string[]"), F("taxMode", "TaxMode"),
              F("taxModeLabel", "string"), F("account", "string"), F("bizNo", "string"), F("note", "string"),
              F("preTaxKrw", "number"), F("agencyFeePct", "number"), F("agencyFeeBaseKrw", "number"),
              F("agencyFeeP2pKrw", "number"), F("agencyFeeParts", "AgencyFeePart[]"), F("agencyFeeKrw", "number"),
              F("vatKrw", "number"), F("withholdingKrw", "number"), F("transferKrw", "number"),
              F("autoNotes", "string[]")}),
      record("SettlementCheck", {F("type", "string"), F("name", "string"), F("amount", "number"), F("note", "string")}),
      record("P2pSite", {F("site", "string"), F("label", "string"), F("kind", "string"), F("p2p", "boolean"),
                         F("ruled", "boolean"), F("units", "number"), F("krw", "number"), F("count", "number")}),
      record("P2pSummary",
             {F("units", "number"), F("krw", "number"), F("count", "number"), F("sharePct", "number"),
              F("on", "boolean"), F("codePct", "number"), F("agencyFeeSavedKrw", "number"), F("sites", "P2pSite[]"),
              F("unconfirmed", "string[]", "Unknown sites without a user rule.")}),
      record("CodeGroup", {F("pct", "number"), F("names", "string[]"), F("receiptKrw", "number")}),
      record("SettlementSummary",
             {F("revenueUnits", "number"), F("revenueGrossKrw", "number"), F("revenueNetKrw", "number"),
              F("companyNetPct", "number"), F("companyReceiptKrw", "number"), F("codeGroups", "CodeGroup[]"),
              F("payoutPreTaxTotal", "number"), F("mcFeeTotal", "number"), F("agencyFeeTotal", "number"),
              F("vatTotal", "number"), F("withholdingTotal", "number"), F("netTransferTotal", "number"),
              F("expenses", "MoneyLine[]"), F("expenseTotal", "number"), F("unownedKrw", "number"),
              F("prizeTotal", "number"), F("companyShareTotal", "number"), F("p2p", "P2pSummary | null"),
              F("profitKrw", "number"), F("marginPct", "number | null")}),
      record("SettlementResult",
             {F("config", "SeasonConfig"), F("rows", "SettlementRow[]"), F("recipients", "Recipient[]"),
              F("checks", "SettlementCheck[]"), O("excluded", "string[]", "Sorted; only when some performers were excluded."),
              F("summary", "SettlementSummary")}),
  };
}

}  // namespace moasem::session::schema
