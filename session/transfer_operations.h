#pragma once
// Broadcaster detail and transfer tracking: marks, explanations, re-transfer files.

#define MOASEM_TRANSFER_OPERATIONS(X)                                                                                  \
  X(transferList, NoArgs, TransferListView, "The transfer list: each recipient's badges, line and allowed actions")    \
  X(togglePaidMark, RecipientArgs, SettlementAnswer, "Marks a transfer sent today at its amount, or removes the mark") \
  X(toggleReturnedMark, RecipientArgs, SettlementAnswer, "Marks a sent transfer as come back, or clears that")         \
  X(setHold, HoldArgs, SettlementAnswer, "Holds a transfer for one of the hold reasons, or releases it (null)")        \
  X(transferExplanation, RecipientArgs, TransferExplanation, "How one recipient's transfer is made up, step by step")  \
  X(bjDetail, BjNameArgs, BjDetail, "What the broadcaster detail sheet shows about one settlement row")                \
  X(retransferFile, NoArgs, RetransferAnswer, "The workbook (bytes beside) of only the transfers that came back, or null")
