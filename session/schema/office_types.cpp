// The records of the office operations and the season planner. Fields are
// the text as typed; won amounts answered are integers (a quote's sums,
// which may pass what a JavaScript number holds exactly, come as text too).
#include "session/schema/field_helpers.h"

namespace moasem::session::schema {

// Declares the shapes for the office tools, which cover Korean amount wording, character counts,
// business numbers, dates, tax batches, bulk transfers, payment slips and quotes, and for the
// season planner and tool showcase. Most tools pair a request of typed text with an answer of
// parsed values, messages and, for slips and quotes, finished HTML. Requests that depend on the
// current day take today as an argument, so the caller decides which day counts. The file requests
// for tax batches and bulk transfers repeat the typed text instead of pointing at an earlier
// reading, so they must be sent the same input to match it.
std::vector<TypeDecl> officeTypeDecls() {
  // A null slip or quote number asks for the derived one, which the answer returns as
  // derivedNumber in either case; empty text is not null. Quote sums are strings because a
  // JavaScript number is exact just up to 9,007,199,254,740,991, so do not turn them into number
  // fields. PlanSeasonArgs accepts an unknown state, and the answer returns it in the typed
  // SeasonPlanState form. In SeasonOutlook, largestFee is a position in sources, and the bars are
  // told apart by position too, so reordering either list changes its meaning. A break-even of
  // 3,000,000 with a gross of 2,400,000 gives breakEvenShortKrw 600,000.
  return {
      record("OfficeAmountArgs", {F("amount", "string")}),
      record("KoreanAmountForms", {F("contract", "string"), F("plain", "string"), F("daeja", "string"), F("short", "string")}),
      record("KoreanAmountAnswer", {F("digits", "string", "Digits only, no leading zeros, at most 16."), F("grouped", "string"),
                                    F("forms", "KoreanAmountForms | null", "Null for an empty field.")}),

      alias("CountBasis", "'withSpaces' | 'noSpaces' | 'bytes'"),
      record("CountCharactersArgs", {F("text", "string"), F("limit", "string"), F("basis", "CountBasis")}),
      record("CountLimitAnswer", {F("limit", "number"), F("count", "number"), F("left", "number"), F("over", "boolean"),
                                  F("text", "string", "\"{k}자 남았어요 · {count} / {limit}\" or \"… 넘었어요 · …\"")}),
      record("CharacterCountAnswer", {F("withSpaces", "number"), F("noSpaces", "number"), F("lines", "number"), F("words", "number"),
                                      F("utf8", "number"), F("euckr", "number"), F("limit", "CountLimitAnswer | null")}),

      record("BusinessNumberArgs", {F("number", "string")}),
      record("BusinessNumberAnswer", {F("state", "'empty' | 'notDigits' | 'tooShort' | 'tooLong' | 'badCheck' | 'valid'"), F("message", "string"),
                                      F("warning", "string", "The quote form's wording."), F("formatted", "string"), F("kind", "string")}),

      record("DaysBetweenArgs", {F("start", "string"), F("end", "string"), F("countFirstDay", "boolean")}),
      record("DaysBetweenAnswer",
             {F("valid", "boolean"), F("days", "number"), F("weeks", "number"), F("restDays", "number"), F("weekdays", "number")}),
      record("DateOffsetArgs", {F("from", "string"), F("days", "string"), F("direction", "'after' | 'before'"), F("today", "string")}),
      record("DateOffsetAnswer",
             {F("days", "number"), F("date", "string | null", "Null for a date outside 1000–9999."), F("longText", "string"), F("dday", "string")}),
      record("DatePeriodArgs", {F("start", "string"), F("reference", "string")}),
      record("DatePeriodAnswer",
             {F("problem", "string | null"), F("years", "number"), F("months", "number"), F("days", "number"), F("totalDays", "number")}),
      record("MonthBounds", {F("first", "string"), F("last", "string")}),

      alias("TaxBatchBasis", "'gross' | 'net'"),
      record("TaxBatchArgs", {F("text", "string"), F("basis", "TaxBatchBasis"), F("today", "string")}),
      record("TaxBatchLine", {F("line", "number"), F("name", "string"), F("account", "string"), F("grossKrw", "number"), F("incomeTaxKrw", "number"),
                              F("localTaxKrw", "number"), F("netKrw", "number")}),
      record("TaxBatchAnswer",
             {F("lines", "TaxBatchLine[]"), F("grossKrw", "number"), F("incomeTaxKrw", "number"), F("localTaxKrw", "number"), F("netKrw", "number"),
              F("zeroCount", "number"), F("anyAccount", "boolean"), F("leftOutHeading", "string"), F("leftOut", "string[]"),
              F("title", "string", "\"{M}월 정산\""), F("transferLead", "string"), F("transferNotes", "string[]")}),
      record("TaxBatchFileArgs",
             {F("text", "string"), F("basis", "TaxBatchBasis"), F("today", "string"), F("kind", "'workbook' | 'csv' | 'transfer'")}),
      record("OfficeFile", {F("fileName", "string"), F("type", "string", "The file's MIME type; the bytes come beside.")}),

      record("BulkTransferArgs", {F("text", "string"), F("title", "string"), F("today", "string")}),
      record("BulkTransferEntry", {F("line", "number"), F("name", "string"), F("bank", "string"), F("number", "string"), F("holder", "string"),
                                   F("accountCell", "string | null", "\"계좌 없음\" or the unread account text, across the three account columns."),
                                   F("amountKrw", "number")}),
      record("BulkTransferAnswer", {F("entries", "BulkTransferEntry[]"), F("totalKrw", "number"), F("noAccount", "number"), F("zeroCount", "number"),
                                    F("summary", "string", "The no-account and zero-line counts joined by \" · \"; empty when neither."),
                                    F("notesHeading", "string"), F("notes", "string[]"), F("defaultTitle", "string"), F("titleLength", "number"),
                                    F("memo", "string", "What the receivers' statements show.")}),
      record("BulkTransferFileArgs", {F("text", "string"), F("title", "string"), F("senderMemo", "string"), F("today", "string")}),

      record("SlipAdjustmentArgs", {F("label", "string"), F("sign", "'minus' | 'plus'"), F("amount", "string")}),
      record("PaymentSlipArgs", {F("total", "string"), F("feePct", "string"), F("ratePct", "string"), F("withholding", "boolean"),
                                 F("adjustments", "SlipAdjustmentArgs[]"), F("payeeName", "string"), F("account", "string"), F("start", "string"),
                                 F("end", "string"), F("payDate", "string"), F("number", "string | null", "Null: derived from the pay date."),
                                 F("payerName", "string"), F("payerCeo", "string"), F("payerTel", "string"), F("memo", "string")}),
      record("PaymentSlipAnswer", {F("totalKrw", "number"), F("feeKrw", "number"), F("baseKrw", "number"), F("preTaxKrw", "number"),
                                   F("incomeTaxKrw", "number"), F("localTaxKrw", "number"), F("afterTaxKrw", "number"), F("payKrw", "number"),
                                   F("derivedNumber", "string"), F("periodProblem", "string | null"), F("html", "string")}),

      record("QuoteItemArgs", {F("name", "string"), F("standard", "string"), F("qty", "string"), F("price", "string")}),
      record("QuoteArgs", {F("kind", "'quote' | 'statement'"), F("number", "string | null", "Null: derived from kind and date."), F("date", "string"),
                           F("vat", "'separate' | 'included' | 'exempt'"), F("supplierName", "string"), F("supplierCeo", "string"),
                           F("supplierBizno", "string"), F("supplierAddr", "string"), F("supplierTel", "string"), F("clientName", "string"),
                           F("clientPerson", "string"), F("items", "QuoteItemArgs[]"), F("note", "string")}),
      record("QuoteLineAnswer", {F("amountText", "string", "\"50,000\"")}),
      record("QuoteAnswer", {F("derivedNumber", "string"), F("lines", "QuoteLineAnswer[]"), F("supplyText", "string"), F("vatText", "string"),
                             F("totalText", "string"), F("hasTotal", "boolean"), F("biznoWarning", "string"), F("html", "string")}),

      record("PlanSeasonArgs", {F("state", "unknown", "The stored or edited plan; anything else reads as the defaults.")}),
      record("PlannerSource", {F("id", "string"), F("label", "string"), F("unitKrw", "number"), F("count", "number"), F("receivePct", "number"),
                               F("withheld", "boolean"), O("note", "string")}),
      record("PlannerCost", {F("id", "string"), F("label", "string"), F("krw", "number")}),
      record("SeasonPlanState", {F("days", "number"), F("episodes", "number"), F("perEpisodeKrw", "number"), F("sources", "PlannerSource[]"),
                                 F("costs", "PlannerCost[]")}),
      record("PlannedSource", {F("id", "string"), F("label", "string"), F("grossKrw", "number"), F("receivedKrw", "number"), F("feeKrw", "number"),
                               F("rateText", "string", "The received rate to one decimal.")}),
      record("KeptOf100k", {F("id", "string"), F("label", "string"), F("keptKrw", "number")}),
      record("PlannerBar", {F("fromKrw", "number"), F("toKrw", "number")}),
      record(
          "SeasonOutlook",
          {F("sources", "PlannedSource[]"), F("grossKrw", "number"), F("receivedKrw", "number"), F("feeKrw", "number"), F("withholdingKrw", "number"),
           F("costsKrw", "number"), F("episodeCostsKrw", "number"), F("netKrw", "number"), F("perEpisodeKrw", "number | null"),
           F("perDayKrw", "number | null"), F("ranking", "KeptOf100k[]"), F("largestFee", "number | null", "Index into sources."),
           F("breakEvenKrw", "number | null"), F("breakEvenPerEpisodeKrw", "number | null"),
           F("breakEvenShortKrw", "number | null", "What the gross still lacks of the break-even; 0 once reached."), F("scaleFromKrw", "number"),
           F("scaleToKrw", "number"), F("bars", "PlannerBar[]", "후원, 수수료, 3.3%, 비용, 순수익.")}),
      record("PlanSeasonAnswer", {F("state", "SeasonPlanState"), F("outlook", "SeasonOutlook")}),
      record("ShowcaseLine", {F("label", "string"), F("value", "string")}),
      record("ShowcaseCard", {F("id", "string", "The tool's id."), F("example", "string", "Begins \"예시: \"."), F("lines", "ShowcaseLine[]"),
                              F("stamp", "string | null", "The quote's seal mark.")}),
      record("ToolShowcaseAnswer", {F("cards", "ShowcaseCard[]", "Net, target, tax, quote, PDF, Korean amount.")}),
  };
}

}  // namespace moasem::session::schema
