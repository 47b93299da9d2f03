#pragma once
// The free calculators' operations: stateless, outside any session. Each
// takes the fields as the user typed them; the engine reads the won and
// percent text and does all the arithmetic.

#define MOASEM_CALCULATOR_OPERATIONS(X)                                                                           \
  X(calculateNet, CalcNetArgs, CalcPay, "Take-home pay of a donation after the rate share and 3.3 %")             \
  X(calculateTarget, CalcTargetArgs, CalcTargetAnswer, "The smallest donation that nets a wanted amount")         \
  X(calculateSplit, CalcSplitArgs, CalcSplitAnswer, "A total split between crew and broadcaster, 3.3 % withheld") \
  X(calculateTax, CalcTaxArgs, CalcTaxAnswer, "3.3 % taken off or grossed up; VAT added or taken out")
