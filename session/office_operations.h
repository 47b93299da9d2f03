#pragma once
// Office calculators, payment slips and quotes, and the season planner:
// stateless. Fields arrive as typed; the engine reads and computes them.

#define MOASEM_OFFICE_OPERATIONS(X)                                                                                             \
  X(officeKoreanAmount, OfficeAmountArgs, KoreanAmountAnswer, "An amount in Korean words: contract, reading, 갖은자, 만 units") \
  X(officeCountCharacters, CountCharactersArgs, CharacterCountAnswer, "Characters, lines, words and bytes, and a limit")        \
  X(officeBusinessNumber, BusinessNumberArgs, BusinessNumberAnswer, "A business registration number's check digit and kind")    \
  X(officeDaysBetween, DaysBetweenArgs, DaysBetweenAnswer, "Days and weekdays between two dates")                               \
  X(officeDateOffset, DateOffsetArgs, DateOffsetAnswer, "The date some days after or before another")                           \
  X(officeDatePeriod, DatePeriodArgs, DatePeriodAnswer, "Years, months and days from a date to a reference date")               \
  X(officeMonthBounds, DateArgs, MonthBounds, "The first and last day of a date's month")                                       \
  X(officeTaxBatch, TaxBatchArgs, TaxBatchAnswer, "3.3 % for a pasted list of names and amounts")                               \
  X(officeTaxBatchFile, TaxBatchFileArgs, OfficeFile, "The 3.3 % list as a workbook, CSV or bulk-transfer file (bytes)")        \
  X(officeBulkTransfer, BulkTransferArgs, BulkTransferAnswer, "A pasted transfer list read and checked")                        \
  X(officeBulkTransferFile, BulkTransferFileArgs, OfficeFile, "The bulk-transfer workbook of a pasted list (bytes)")            \
  X(officePaymentSlip, PaymentSlipArgs, PaymentSlipAnswer, "A streamer payment slip: its figures and its document")             \
  X(officeQuote, QuoteArgs, QuoteAnswer, "A quote or transaction statement: line amounts, totals and its document")             \
  X(planSeason, PlanSeasonArgs, PlanSeasonAnswer, "The season profit planner: the plan read tolerantly and its outlook")        \
  X(toolShowcase, NoArgs, ToolShowcaseAnswer, "The free tools' example cards of the landing page, worked out")
