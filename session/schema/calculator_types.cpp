// What the calculators' operations take and answer. Inputs are the fields'
// text as typed; every amount answered is integer won.
#include "session/schema/field_helpers.h"

namespace moasem::session::schema {

// Declares the requests and answers of four calculations: net from a donation, the donation needed
// for a wanted net, a split, and tax or VAT. Requests carry amounts and percentages as strings,
// and answers return them as numbers together with the amount that was read, so a caller can see
// how the typed text was understood. CalcPay serves twice, also as the check inside a target
// solution.
std::vector<TypeDecl> calculatorTypeDecls() {
  // With unit 'count', 50 stands for 5,000 won. A wanted net of 9,000 whose check gives 9,030 has
  // overKrw 30. An unreachable target is a null solution, whereas CalcTaxAnswer reports an
  // unsolved gross through solved and still has its number fields. That record covers all four
  // modes, so a reader must pick the fields by the mode it sent.
  return {
      alias("DonationUnit", "'won' | 'count'", "Won, or counts of 100 won."),
      record("CalcNetArgs", {F("amount", "string"), F("unit", "DonationUnit"), F("ratePct", "string"), F("withholding", "boolean")}),
      record("CalcTargetArgs", {F("net", "string"), F("unit", "DonationUnit"), F("ratePct", "string"), F("withholding", "boolean")}),
      record("CalcSplitArgs", {F("total", "string"), F("ratePct", "string"), F("feePct", "string")}),
      record("CalcTaxArgs", {F("mode", "'take33' | 'gross33' | 'addVat' | 'removeVat'"), F("amount", "string")}),
      record("CalcPay", {F("inputKrw", "number", "The amount read from the field (won, or the count)."), F("grossKrw", "number"),
                         F("shareKrw", "number"), F("feeKrw", "number"), F("incomeTaxKrw", "number"), F("localTaxKrw", "number"),
                         F("taxKrw", "number"), F("netKrw", "number"), F("ratePct", "number")}),
      record("CalcTargetAnswer", {F("netKrw", "number", "The wanted net read from the field."), F("ratePct", "number"),
                                  F("solution", "CalcTargetSolution | null", "Null: no donation reaches it (rate 0, or too large).")}),
      record("CalcTargetSolution", {F("grossKrw", "number"), O("count", "number", "Counts of 100 won."), F("check", "CalcPay"),
                                    F("overKrw", "number", "How much the check's net is above the wanted net.")}),
      record("CalcSplitAnswer", {F("totalKrw", "number"), F("feePct", "number"), F("ratePct", "number"), F("feeKrw", "number"),
                                 F("baseKrw", "number"), F("crewKrw", "number"), F("bjKrw", "number"), F("incomeTaxKrw", "number"),
                                 F("localTaxKrw", "number"), F("taxKrw", "number"), F("netKrw", "number")}),
      record("CalcTaxAnswer", {F("amountKrw", "number", "The amount read from the field."),
                               F("solved", "boolean", "False: no gross for that net (3.3 % grossed up beyond the cap)."),
                               F("grossKrw", "number", "3.3 % modes: the amount before tax."), F("incomeTaxKrw", "number"),
                               F("localTaxKrw", "number"), F("netKrw", "number"), F("supplyKrw", "number", "VAT modes."), F("vatKrw", "number"),
                               F("totalKrw", "number"), F("exact", "boolean", "Removing VAT: supply + VAT is the amount."),
                               F("overKrw", "number", "3.3 % grossed up: how much the net is above the amount; else 0.")}),
  };
}

}  // namespace moasem::session::schema
