// The calculators' operations (calculator_operations.h): the fields' text
// read by the engine's won and percent rules, then its calculator arithmetic.
#include "base/json.h"
#include "engine/payout/calculator.h"
#include "engine/payout/tax_rule.h"
#include "session/operation_handlers.h"
#include "session/session_error.h"

namespace moasem::session {
namespace {

// Won per counted unit: a count of 250 stands for 25,000 won. Both the take-home and the target
// calculation use it, so that they agree.
constexpr std::int64_t kDonationCountKrw = 100;

// A missing field or one that is not text is a caller's error and throws. What the text says is
// left to the won and percent readers.
std::string fieldText(const Json& args, const char* key) {
  auto found = args.find(key);
  if (found == args.end() || !found->is_string()) throw SessionError(kInternal, std::string("bad arguments: ") + key);
  return found->get<std::string>();
}

// A missing flag throws instead of counting as false, so a forgotten withholding field cannot
// quietly give an untaxed result.
bool flag(const Json& args, const char* key) {
  auto found = args.find(key);
  if (found == args.end() || !found->is_boolean()) throw SessionError(kInternal, std::string("bad arguments: ") + key);
  return found->get<bool>();
}

bool byCount(const Json& args) {
  std::string unit = fieldText(args, "unit");
  if (unit != "won" && unit != "count") throw SessionError(kInternal, "bad arguments: unit");
  return unit == "count";
}

// Every tax split in these calculators asks for the rule the same way, with no value given, so
// they share one rule.
WithholdingTax taxOf(std::int64_t amount) { return withholdingOf(amount, taxRuleFor(std::nullopt)); }

// The tax and net totals come from pay, while the income and local parts are worked out again from
// the share. The withholding flag must therefore be the one forwardPay was given, or the parts
// would not belong to the total.
Json payJson(const ForwardPay& pay, std::int64_t inputKrw, double ratePct, bool withholding) {
  WithholdingTax tax = withholding ? taxOf(pay.shareKrw) : WithholdingTax{};
  return Json{{"inputKrw", inputKrw}, {"grossKrw", pay.grossKrw},      {"shareKrw", pay.shareKrw},
              {"feeKrw", pay.feeKrw}, {"incomeTaxKrw", tax.incomeTax}, {"localTaxKrw", tax.localTax},
              {"taxKrw", pay.taxKrw}, {"netKrw", pay.netKrw},          {"ratePct", ratePct}};
}

}  // namespace

Json calculateNetOperation(OperationCall& c) {
  std::int64_t input = calculatorWon(fieldText(c.args, "amount"));
  // The answer keeps the number as typed beside the won amount: a count of 30 gives inputKrw 30
  // and a gross of 3,000.
  std::int64_t gross = byCount(c.args) ? input * kDonationCountKrw : input;
  double rate = calculatorPercent(fieldText(c.args, "ratePct"));
  bool withholding = flag(c.args, "withholding");
  return payJson(forwardPay(gross, rate, withholding), input, rate, withholding);
}

Json calculateTargetOperation(OperationCall& c) {
  std::int64_t net = calculatorWon(fieldText(c.args, "net"));
  bool counts = byCount(c.args);
  double rate = calculatorPercent(fieldText(c.args, "ratePct"));
  bool withholding = flag(c.args, "withholding");
  Json answer{{"netKrw", net}, {"ratePct", rate}, {"solution", nullptr}};
  // The last argument is the step in won: 100 when the answer must be a whole count, else 1. With
  // no result, solution stays null and the call still succeeds.
  auto found = grossForNet(net, rate, withholding, counts ? kDonationCountKrw : 1);
  if (found) {
    Json solution{
        {"grossKrw", found->grossKrw}, {"check", payJson(found->check, found->grossKrw, rate, withholding)}, {"overKrw", found->check.netKrw - net}};
    if (found->count) solution["count"] = *found->count;
    answer["solution"] = std::move(solution);
  }
  return answer;
}

Json calculateSplitOperation(OperationCall& c) {
  std::int64_t total = calculatorWon(fieldText(c.args, "total"));
  double rate = calculatorPercent(fieldText(c.args, "ratePct"));
  double fee = calculatorPercent(fieldText(c.args, "feePct"));
  // The fee goes before the rate here, the reverse of the order they are read in. Both are
  // doubles, so the compiler would not notice a swap.
  TotalSplit split = splitTotal(total, fee, rate, true);
  WithholdingTax tax = taxOf(split.bjKrw);
  return Json{{"totalKrw", split.totalKrw},
              {"feePct", fee},
              {"ratePct", rate},
              {"feeKrw", split.feeKrw},
              {"baseKrw", split.baseKrw},
              {"crewKrw", split.crewKrw},
              {"bjKrw", split.bjKrw},
              {"incomeTaxKrw", tax.incomeTax},
              {"localTaxKrw", tax.localTax},
              {"taxKrw", split.taxKrw},
              {"netKrw", split.netKrw}};
}

Json calculateTaxOperation(OperationCall& c) {
  std::string mode = fieldText(c.args, "mode");
  std::int64_t amount = calculatorWon(fieldText(c.args, "amount"));
  // Every member is set beforehand, so each mode fills in only its own and the others stay 0.
  Json answer{{"amountKrw", amount}, {"solved", true}, {"grossKrw", 0}, {"incomeTaxKrw", 0}, {"localTaxKrw", 0}, {"netKrw", 0},
              {"supplyKrw", 0},      {"vatKrw", 0},    {"totalKrw", 0}, {"exact", true},     {"overKrw", 0}};
  auto withTax = [&answer](std::int64_t gross) {
    WithholdingTax tax = taxOf(gross);
    answer["grossKrw"] = gross;
    answer["incomeTaxKrw"] = tax.incomeTax;
    answer["localTaxKrw"] = tax.localTax;
    answer["netKrw"] = gross - tax.total();
  };
  if (mode == "take33") {
    withTax(amount);
  } else if (mode == "gross33") {
    auto gross = grossUpNet(amount);
    if (gross) {
      // Has to run before the next line, which reads the net it stores. The difference shows how
      // far the net lands from the wanted amount.
      withTax(*gross);
      answer["overKrw"] = answer["netKrw"].get<std::int64_t>() - amount;
    } else answer["solved"] = false;
  } else if (mode == "addVat") {
    VatFromSupply vat = vatFromSupply(amount);
    answer["supplyKrw"] = vat.supplyKrw;
    answer["vatKrw"] = vat.vatKrw;
    answer["totalKrw"] = vat.totalKrw;
  } else if (mode == "removeVat") {
    SupplyFromTotal vat = supplyFromTotal(amount);
    answer["supplyKrw"] = vat.supplyKrw;
    answer["vatKrw"] = vat.vatKrw;
    // Added up from the two parts, not copied from the typed amount, so the three figures shown
    // agree with each other.
    answer["totalKrw"] = vat.supplyKrw + vat.vatKrw;
    answer["exact"] = vat.exact;
  } else {
    throw SessionError(kInternal, "bad arguments: mode");
  }
  return answer;
}

}  // namespace moasem::session
