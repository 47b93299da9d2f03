#pragma once
// The overview of a settled season: confirmation, baseline, checks, copy text.

#define MOASEM_OVERVIEW_OPERATIONS(X)                                                                               \
  X(overview, OverviewArgs, OverviewAnswer, "What the overview shows: checks, money, cards, the summary text")      \
  X(overviewTotals, BroadcasterTotalsArgs, BroadcasterTotals, "The broadcaster table's totals over the named rows") \
  X(finalizeSeason, NoArgs, SettlementAnswer, "Stores the season final of this pass (replacing an earlier one)")    \
  X(clearFinal, NoArgs, SettlementAnswer, "Removes the season final of this pass")                                  \
  X(setBaselineNow, NoArgs, SettlementAnswer, "Keeps today's settings and rules as the baseline")                   \
  X(revertBaseline, NoArgs, SettlementAnswer, "Back to the baseline's conditions, keeping accounts and the season") \
  X(clearBaseline, NoArgs, SettlementAnswer, "Forgets the baseline")                                                \
  X(payDateCalendar, CalendarArgs, CalendarFileAnswer, "The pay-date calendar file (null without a pay date)")      \
  X(crossCheckColumns, CrossCheckColumnsArgs, LedgerCheckAnswer, "The kept ledger compared again under another sheet or columns")
