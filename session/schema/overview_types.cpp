// The records of the overview operations: what the overview shows, every
// figure and sentence written by the engine.
#include "session/schema/field_helpers.h"

namespace moasem::session::schema {

// Builds the overview's group anew on each call and returns it by value; sessionTypes() adds it to
// the joined list. Amounts, deltas and headings are declared as string, so the client gets
// finished text and has nothing to format. The only number fields in this group are the three
// shares of MoneyBar and statementCount. A new field that holds an amount belongs here as text if
// it is to follow the same rule. OverviewArgs.view is a plain string rather than MoneyView because
// a stored value outside the three is accepted and read as won, while OverviewAnswer.view is
// limited to the three literals.
std::vector<TypeDecl> overviewTypeDecls() {
  // The second argument of a field is a type expression held as text, so the C++ compiler does not
  // notice a misspelled record name. Renaming CheckFix, for instance, also means editing
  // "CheckFix[]" in OverviewCheckItem. The two adjacent literals of FixKind join into one string,
  // so the bar and space that end the first must stay; without them 'openDetail' and
  // 'focusPerformer' would run together. In OverviewAnswer a card typed with "| null" may be
  // missing as a whole, but payDate may not: with no date set, the card is still there and its
  // date is null.
  return {
      alias("MoneyView", "'won' | 'unit' | 'pct'"),
      alias("NoticeTone", "'plain' | 'warn' | 'danger'"),
      record("OverviewArgs", {O("view", "string", "The view stored on the device (\"won\", \"unit\", \"pct\"); anything else reads won."),
                              O("canSeeProfit", "boolean", "False for 실무자: no expenses, receipt share or profit."),
                              O("deviceWord", "string", "\"이 PC\" or \"이 브라우저\"."),
                              O("carryOver", "boolean", "The screen still shows last season's leftover lines."),
                              O("unassignedAnswered", "boolean", "The ownerless-donation question was answered in this window.")}),
      alias("FixKind",
            "'clearCarryOver' | 'keepCarryOver' | 'scrollConfirm' | 'editQuestion' | 'finalizeSeason' | 'excludeAgain' | 'openDetail' | "
            "'focusPerformer'"),
      record("CheckFix",
             {F("label", "string"), F("kind", "FixKind"), F("target", "string", "A question id, or a broadcaster's name."), F("names", "string[]")}),
      record("OverviewCheckItem", {F("type", "string"), F("label", "string"), F("name", "string"), F("text", "string"), F("tone", "NoticeTone"),
                                   F("fixes", "CheckFix[]")}),
      record("MoneyFigure", {F("label", "string"), F("value", "string"), F("hint", "string"), F("delta", "string")}),
      record("MoneyBar", {F("payPct", "number"), F("expensePct", "number"), F("profitPct", "number"), F("description", "string")}),
      record("MoneyCard",
             {F("form", "'rates' | 'profit' | 'pay'"), F("title", "string"), F("intro", "string"), F("headline", "string"), F("chip", "string"),
              F("headlineDelta", "string"), F("figures", "MoneyFigure[]"), F("notes", "string[]"), F("bar", "MoneyBar | null")}),
      record("BaselineCard", {F("text", "string"), F("canSet", "boolean"), F("canClear", "boolean"), F("canRevert", "boolean")}),
      record("RoundChip", {F("round", "string"), F("text", "string"), F("selected", "boolean")}),
      record("RoundChips", {F("heading", "string"), F("chips", "RoundChip[]"), F("all", "boolean")}),
      record("PerformerChip", {F("name", "string"), F("excluded", "boolean"), F("tooltip", "string")}),
      record("PerformerChips", {F("shown", "boolean"), F("heading", "string"), F("chips", "PerformerChip[]"), F("sentence", "string")}),
      record("BroadcasterLine",
             {F("name", "string"), F("badges", "string[]"), F("mergedWith", "string"), F("amount", "string"), F("amountSub", "string"),
              F("base", "string"), F("extras", "string"), F("net", "string"), F("netSub", "string"), F("company", "string"), F("delta", "string"),
              F("listBadges", "string[]"), F("listLine", "string"), F("listNote", "string"), F("negative", "boolean")}),
      record("BroadcasterTotals", {F("amount", "string"), F("base", "string"), F("extras", "string"), F("net", "string"), F("company", "string"),
                                   F("netSum", "string", "The net pay of the rows added up, in won.")}),
      record("BroadcasterList", {F("amountHeader", "string"), F("netHeader", "string"), F("companyHeader", "string"), F("lines", "BroadcasterLine[]"),
                                 F("totals", "BroadcasterTotals")}),
      record("WithholdingCard", {F("heading", "string"), F("right", "string"), F("text", "string")}),
      record("PayDateCard", {F("date", "string | null"), F("right", "string"), F("text", "string"), F("tone", "NoticeTone")}),
      record("ConfirmationCard",
             {F("confirmed", "boolean"), F("right", "string"), F("text", "string"), F("justConfirmed", "string"), F("confirmLabel", "string"),
              F("clearQuestion", "string"), F("lastFinalHeading", "string"), F("lastFinalLines", "string[]"), F("lastFinalMore", "string")}),
      record("OverviewAnswer",
             {F("view", "MoneyView", "The view shown (a stored unit view reads won where one unit is one won)."),
              F("unitViewLabel", "string | null", "\"하트로 보기\" or \"별풍선으로 보기\"; null where one unit is one won."),
              F("seasonLabel", "string"), F("checks", "OverviewCheckItem[]"), F("money", "MoneyCard | null"),
              F("banners", "string[]", "Rows counted once, and the totals against the summary sheets."),
              F("baseline", "BaselineCard | null", "Null while a rate is unset."), F("rounds", "RoundChips | null"),
              F("performers", "PerformerChips | null"), F("broadcasters", "BroadcasterList | null"), F("withholding", "WithholdingCard | null"),
              F("payDate", "PayDateCard"), F("confirmation", "ConfirmationCard | null"), F("summaryText", "string", "\"요약 복사\" copies this."),
              F("statementCount", "number", "Statements the bundle prints.")},
             "What the overview shows of the current pass."),
      record("CalendarArgs", {F("now", "string", "The current UTC time as YYYYMMDDTHHMMSSZ.")}),
      record("CalendarFile", {F("fileName", "string"), F("text", "string")}),
      record("CalendarFileAnswer", {F("file", "CalendarFile | null")}),
      record("BroadcasterTotalsArgs", {F("names", "string[]"), O("view", "string")}),
  };
}

}  // namespace moasem::session::schema
