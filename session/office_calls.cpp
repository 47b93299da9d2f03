// The office operations (office_operations.h): the fields' text read by the
// engine, its office arithmetic, and the slip and quote documents.
#include <algorithm>

#include "base/json.h"
#include "engine/bank/account_text.h"
#include "engine/common/code_points.h"
#include "engine/common/date_text.h"
#include "engine/common/won_text.h"
#include "engine/office/business_number.h"
#include "engine/office/character_count.h"
#include "engine/office/date_calc.h"
#include "engine/office/korean_amount.h"
#include "engine/office/payment_slip.h"
#include "engine/office/quote_totals.h"
#include "engine/office/tool_showcase.h"
#include "engine/payout/calculator.h"
#include "engine/payout/calculator_season.h"
#include "engine/payout/payout_rounding.h"
#include "outputs/bank/pasted_list.h"
#include "outputs/bank/tax_list.h"
#include "outputs/office/office_documents.h"
#include "outputs/workbooks/blocks.h"
#include "session/operation_call.h"
#include "session/operation_handlers.h"

namespace moasem::session {
namespace {

constexpr const char* kXlsxType = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";
constexpr const char* kCsvType = "text/csv;charset=utf-8";
constexpr std::size_t kTransferTitleChars = 10;

bool flagField(const Json& args, const char* key) {
  const Json& v = field(args, key);
  // Numbers and strings such as 1 or "true" are refused here with the key's name, before get<bool>
  // could throw a less helpful type error.
  if (!v.is_boolean()) badArgument(std::string(key) + " must be true or false");
  return v.get<bool>();
}

// Returns the value only if it is in the list. Callers rely on this: after testing for the other
// choices, their last branch can stand for the one that remains. A value added to a list therefore
// needs its own branch in the caller.
std::string oneOf(const Json& args, const char* key, std::initializer_list<const char*> allowed) {
  std::string value = textField(args, key);
  for (const char* a : allowed)
    if (value == a) return value;
  badArgument(std::string("unknown ") + key);
}

std::string trimmed(std::string_view text) {
  std::size_t start = text.find_first_not_of(" \t\r\n");
  // Text of blanks alone has no first character to keep, and substr would throw on npos. For "  ab
  // c" with one trailing space, start is 2 and end is 5, so 4 characters are kept, the inner space
  // included.
  if (start == std::string_view::npos) return {};
  std::size_t end = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(start, end - start + 1));
}

std::string firstChars(std::string_view text, std::size_t count) {
  // Cutting by code points keeps characters whole: a Hangul syllable takes three bytes in UTF-8,
  // and a byte cut could split it. Text of up to count code points comes back at full length.
  std::vector<char32_t> points = decodeCodePoints(text);
  if (points.size() > count) points.resize(count);
  return encodeCodePoints(points);
}

const char* stateName(BusinessNumberState state) {
  // These names are part of the answer, so renaming one changes what callers receive. There is no
  // default case, which lets a compiler warn about a state added later; the return below covers
  // values outside the enum.
  switch (state) {
    case BusinessNumberState::empty: return "empty";
    case BusinessNumberState::notDigits: return "notDigits";
    case BusinessNumberState::tooShort: return "tooShort";
    case BusinessNumberState::tooLong: return "tooLong";
    case BusinessNumberState::badCheck: return "badCheck";
    case BusinessNumberState::valid: return "valid";
  }
  return "empty";
}

TaxList taxListOf(const Json& args) {
  // oneOf has already refused anything but the two names, so whatever is not "net" is "gross".
  TaxListBasis basis = oneOf(args, "basis", {"gross", "net"}) == "net" ? TaxListBasis::net : TaxListBasis::gross;
  return readTaxList(textField(args, "text"), basis);
}

Json notesOf(const std::vector<PastedProblem>& problems) {
  Json notes = Json::array();
  for (const PastedProblem& p : problems) notes.push_back(pastedProblemText(p));
  return notes;
}

// What the receivers' statements show: the trimmed title, else "대량이체".
std::string transferMemo(std::string_view title) {
  // Trimming comes before the cut so leading blanks do not use up the ten characters. A title of
  // 14 letters keeps its first 10, and one of blanks alone falls through to the default.
  std::string memo = firstChars(trimmed(title), kTransferTitleChars);
  return memo.empty() ? "대량이체" : memo;
}

Json fileAnswer(OperationCall& c, const std::string& name, const char* type, Bytes bytes) {
  // The bytes travel beside the answer, and the JSON only names them and gives their type. Each
  // call adds one blob.
  c.blobs.push_back(std::move(bytes));
  return Json{{"fileName", name}, {"type", type}};
}

// The derived number is passed apart from the document because the caller gets it even when a
// typed number was used on the slip.
Json slipAnswer(const SlipFigures& f, const std::string& derived, const Json& periodProblem, const std::string& html) {
  return Json{{"totalKrw", f.totalKrw},
              {"feeKrw", f.feeKrw},
              {"baseKrw", f.baseKrw},
              {"preTaxKrw", f.preTaxKrw},
              {"incomeTaxKrw", f.incomeTaxKrw},
              {"localTaxKrw", f.localTaxKrw},
              {"afterTaxKrw", f.afterTaxKrw},
              {"payKrw", f.payKrw},
              {"derivedNumber", derived},
              {"periodProblem", periodProblem},
              {"html", html}};
}

Json plannerOutlookJson(const SeasonOutlook& o) {
  Json sources = Json::array();
  for (const PlannedSource& s : o.sources)
    sources.push_back(Json{
        {"id", s.id}, {"label", s.label}, {"grossKrw", s.grossKrw}, {"receivedKrw", s.receivedKrw}, {"feeKrw", s.feeKrw}, {"rateText", s.rateText}});
  Json ranking = Json::array();
  for (const KeptOf100k& k : o.ranking) ranking.push_back(Json{{"id", k.id}, {"label", k.label}, {"keptKrw", k.keptKrw}});
  Json bars = Json::array();
  for (const Bar& b : o.bars) bars.push_back(Json{{"fromKrw", b.fromKrw}, {"toKrw", b.toKrw}});
  // A figure that cannot be given goes out as null, so the screen can tell it from a real 0.
  auto maybe = [](const auto& v) { return v ? Json(*v) : Json(nullptr); };
  return Json{{"sources", std::move(sources)},
              {"grossKrw", o.grossKrw},
              {"receivedKrw", o.receivedKrw},
              {"feeKrw", o.feeKrw},
              {"withholdingKrw", o.withholdingKrw},
              {"costsKrw", o.costsKrw},
              {"episodeCostsKrw", o.episodeCostsKrw},
              {"netKrw", o.netKrw},
              {"perEpisodeKrw", maybe(o.perEpisodeKrw)},
              {"perDayKrw", maybe(o.perDayKrw)},
              {"ranking", std::move(ranking)},
              {"largestFee", o.largestFee ? Json(static_cast<std::int64_t>(*o.largestFee)) : Json(nullptr)},
              {"breakEvenKrw", maybe(o.breakEvenKrw)},
              {"breakEvenPerEpisodeKrw", maybe(o.breakEvenPerEpisodeKrw)},
              {"breakEvenShortKrw", maybe(o.breakEvenShortKrw)},
              {"scaleFromKrw", o.scaleFromKrw},
              {"scaleToKrw", o.scaleToKrw},
              {"bars", std::move(bars)}};
}

}  // namespace

Json officeKoreanAmountOperation(OperationCall& c) {
  std::string digits = koreanAmountDigits(textField(c.args, "amount"));
  // The forms come from the extracted digits, not from the typed text. When they cannot be made,
  // the answer still returns the digits, with an empty grouping and null forms.
  auto forms = koreanAmount(digits);
  Json answer{{"digits", digits}, {"grouped", forms ? forms->grouped : ""}, {"forms", nullptr}};
  if (forms) answer["forms"] = Json{{"contract", forms->contract}, {"plain", forms->plain}, {"daeja", forms->daeja}, {"short", forms->shortForm}};
  return answer;
}

Json officeCountCharactersOperation(OperationCall& c) {
  CharacterCount count = countCharacters(textField(c.args, "text"));
  std::string basisName = oneOf(c.args, "basis", {"withSpaces", "noSpaces", "bytes"});
  CountBasis basis = basisName == "bytes" ? CountBasis::bytes : basisName == "noSpaces" ? CountBasis::noSpaces : CountBasis::withSpaces;
  // The limit is held against the count in the chosen basis, so one text can be within a limit by
  // characters and over it by bytes. If no limit comes back, the field stays null.
  auto limit = countLimit(count, textField(c.args, "limit"), basis);
  Json answer{{"withSpaces", count.withSpaces},
              {"noSpaces", count.noSpaces},
              {"lines", count.lines},
              {"words", count.words},
              {"utf8", count.utf8},
              {"euckr", count.euckr},
              {"limit", nullptr}};
  if (limit)
    answer["limit"] = Json{{"limit", limit->limit}, {"count", limit->count}, {"left", limit->left}, {"over", limit->left < 0}, {"text", limit->text}};
  return answer;
}

Json officeBusinessNumberOperation(OperationCall& c) {
  // Input is cut to the field's length in code points before the check, so the answer concerns
  // only the part that was kept.
  std::string typed = firstChars(textField(c.args, "number"), kBusinessNumberInputChars);
  BusinessNumberCheck check = checkBusinessNumber(typed);
  return Json{{"state", stateName(check.state)},
              {"message", businessNumberMessage(check)},
              {"warning", businessNumberWarning(check)},
              {"formatted", check.formatted},
              {"kind", check.kind}};
}

Json officeDaysBetweenOperation(OperationCall& c) {
  auto between = daysBetweenDates(textField(c.args, "start"), textField(c.args, "end"), flagField(c.args, "countFirstDay"));
  // An unusable pair of dates keeps the same keys with zeros. Callers must look at valid, because
  // 0 days alone does not show a failure.
  if (!between) return Json{{"valid", false}, {"days", 0}, {"weeks", 0}, {"restDays", 0}, {"weekdays", 0}};
  return Json{{"valid", true}, {"days", between->days}, {"weeks", between->weeks}, {"restDays", between->restDays}, {"weekdays", between->weekdays}};
}

Json officeDateOffsetOperation(OperationCall& c) {
  std::string daysText;
  // Everything but ASCII digits is dropped and at most six are kept: "1,234" gives 1234, "-30"
  // gives 30 and "12345678" gives 123456. A minus sign therefore has no effect, as the direction
  // has its own field, and six digits cannot overflow stoll.
  for (char ch : textField(c.args, "days"))
    if (ch >= '0' && ch <= '9' && daysText.size() < 6) daysText += ch;
  std::int64_t days = daysText.empty() ? 0 : std::stoll(daysText);
  bool after = oneOf(c.args, "direction", {"after", "before"}) == "after";
  auto found = offsetDate(textField(c.args, "from"), days, after, textField(c.args, "today"));
  // The days as understood go back even when no date was found, so the input can still show them.
  if (!found) return Json{{"days", days}, {"date", nullptr}, {"longText", ""}, {"dday", ""}};
  return Json{{"days", days}, {"date", found->date}, {"longText", found->longText}, {"dday", found->dday}};
}

Json officeDatePeriodOperation(OperationCall& c) {
  std::string start = textField(c.args, "start"), reference = textField(c.args, "reference");
  auto period = periodBetween(start, reference);
  if (!period) {
    // periodBetween gives nothing for several reasons. The order is blamed only when both texts
    // are real dates; a date still being typed gives zeros and no message.
    bool reversed = isToolDate(start) && isToolDate(reference);
    return Json{
        {"problem", reversed ? Json("기준일이 시작일보다 앞이에요") : Json(nullptr)}, {"years", 0}, {"months", 0}, {"days", 0}, {"totalDays", 0}};
  }
  return Json{{"problem", nullptr}, {"years", period->years}, {"months", period->months}, {"days", period->days}, {"totalDays", period->totalDays}};
}

Json officeMonthBoundsOperation(OperationCall& c) {
  auto date = parseStoredDate(textField(c.args, "date"));
  if (!date) badArgument("date must be YYYY-MM-DD");
  CalendarDate first{date->year, date->month, 1};
  // The year is needed for February: any date in 2024-02 gives 2024-02-29 as the last day, and one
  // in 2023-02 gives 2023-02-28.
  CalendarDate last{date->year, date->month, daysInMonth(date->year, date->month)};
  return Json{{"first", storedDateText(first)}, {"last", storedDateText(last)}};
}

Json officeTaxBatchOperation(OperationCall& c) {
  TaxList list = taxListOf(c.args);
  std::string title = defaultTransferTitle(textField(c.args, "today"));
  Json lines = Json::array();
  for (const TaxLine& l : list.lines)
    lines.push_back(Json{{"line", static_cast<std::int64_t>(l.line)},
                         {"name", l.name},
                         {"account", l.account},
                         {"grossKrw", l.grossKrw},
                         {"incomeTaxKrw", l.incomeTaxKrw},
                         {"localTaxKrw", l.localTaxKrw},
                         {"netKrw", l.netKrw}});
  Json leftOut = Json::array();
  for (const PastedProblem& p : list.leftOut) leftOut.push_back(taxListLeftOutText(p));
  // The transfer list is derived from the same tax lines, and its problems are reported apart from
  // the lines left out while reading. One call thus describes both the tax list and the transfer
  // made from it.
  PastedTransferList transfer = taxListTransferList(list);
  return Json{{"lines", std::move(lines)},
              {"grossKrw", list.totals.grossKrw},
              {"incomeTaxKrw", list.totals.incomeTaxKrw},
              {"localTaxKrw", list.totals.localTaxKrw},
              {"netKrw", list.totals.netKrw},
              {"zeroCount", list.zeroCount},
              {"anyAccount", list.anyAccount},
              {"leftOutHeading", taxListLeftOutHeading(list.leftOut.size())},
              {"leftOut", std::move(leftOut)},
              {"title", title},
              {"transferLead", taxListTransferLead(transfer.entries.size(), title)},
              {"transferNotes", notesOf(transfer.problems)}};
}

Json officeTaxBatchFileOperation(OperationCall& c) {
  // The text is read afresh, since nothing is kept from officeTaxBatchOperation. The file matches
  // the figures on screen only if the same text and basis are sent.
  TaxList list = taxListOf(c.args);
  std::string today = textField(c.args, "today");
  std::string kind = oneOf(c.args, "kind", {"workbook", "csv", "transfer"});
  if (kind == "csv") {
    std::string csv = buildTaxListCsv(list);
    return fileAnswer(c, taxListCsvFileName(today), kCsvType, Bytes(csv.begin(), csv.end()));
  }
  if (kind == "workbook") return fileAnswer(c, taxListWorkbookFileName(today), kXlsxType, workbooks::workbookToBuffer(buildTaxListWorkbook(list)));
  // Only "transfer" can reach this point. The title is built from today in the same way as the one
  // shown by officeTaxBatchOperation.
  PastedListWorkbookOptions options;
  options.title = defaultTransferTitle(today);
  return fileAnswer(c, pastedListFileName(today), kXlsxType,
                    workbooks::workbookToBuffer(buildPastedListWorkbook(taxListTransferList(list), options)));
}

Json officeBulkTransferOperation(OperationCall& c) {
  PastedTransferList list = readPastedTransferList(textField(c.args, "text"));
  std::string title = textField(c.args, "title");
  Json entries = Json::array();
  std::int64_t noAccount = 0;
  for (const PastedEntry& e : list.entries) {
    ParsedAccount parsed = parseAccount(e.account);
    Json entry{{"line", static_cast<std::int64_t>(e.line)},
               {"name", e.name},
               {"bank", ""},
               {"number", ""},
               {"holder", ""},
               {"accountCell", nullptr},
               {"amountKrw", e.amount}};
    // An account cell has three outcomes. An empty one is labelled and counted; a parsed one is
    // split into bank, number and holder, with accountCell left null; anything else is shown as
    // typed so the user can correct it.
    if (e.account.empty()) {
      entry["accountCell"] = "계좌 없음";
      ++noAccount;
    } else if (parsed.ok) {
      entry["bank"] = parsed.bank;
      entry["number"] = parsed.number;
      entry["holder"] = parsed.holder;
    } else {
      entry["accountCell"] = e.account;
    }
    entries.push_back(std::move(entry));
  }
  std::string summary;
  if (noAccount > 0) summary = "계좌 없는 줄 " + std::to_string(noAccount) + "개는 빈 칸으로 넣어요";
  // The separator appears only when the first part was written, and with both counts at 0 the
  // summary stays empty. With 2 and 1 it reads "계좌 없는 줄 2개는 빈 칸으로 넣어요 · 0원 줄 1개는 뺐어요". The
  // std::string is needed because two character pointers cannot be added.
  if (list.zeroCount > 0) summary += (summary.empty() ? "" : " · ") + std::string("0원 줄 ") + std::to_string(list.zeroCount) + "개는 뺐어요";
  // titleLength counts the title as typed, blanks included, while memo is the trimmed and cut
  // form. The two can differ, which lets the screen show that a title was shortened.
  return Json{{"entries", std::move(entries)},
              {"totalKrw", list.totalKrw},
              {"noAccount", noAccount},
              {"zeroCount", list.zeroCount},
              {"summary", summary},
              {"notesHeading", pastedProblemsHeading(list.problems.size())},
              {"notes", notesOf(list.problems)},
              {"defaultTitle", defaultTransferTitle(textField(c.args, "today"))},
              {"titleLength", static_cast<std::int64_t>(codePointLength(title))},
              {"memo", transferMemo(title)}};
}

Json officeBulkTransferFileOperation(OperationCall& c) {
  PastedTransferList list = readPastedTransferList(textField(c.args, "text"));
  PastedListWorkbookOptions options;
  // Uses the same helper as the memo in officeBulkTransferOperation, so equal titles give the text
  // that was shown there. It serves as both the title and the receivers' memo.
  options.title = transferMemo(textField(c.args, "title"));
  options.receiverMemo = options.title;
  // The sender's memo is only trimmed: it is not cut to ten characters and has no default, so it
  // may be empty.
  options.senderMemo = trimmed(textField(c.args, "senderMemo"));
  return fileAnswer(c, pastedListFileName(textField(c.args, "today")), kXlsxType,
                    workbooks::workbookToBuffer(buildPastedListWorkbook(list, options)));
}

Json officePaymentSlipOperation(OperationCall& c) {
  SlipInput input;
  input.totalKrw = calculatorWon(textField(c.args, "total"));
  input.feePct = calculatorPercent(textField(c.args, "feePct"));
  input.ratePct = calculatorPercent(textField(c.args, "ratePct"));
  input.withholding = flagField(c.args, "withholding");
  const Json& adjustments = field(c.args, "adjustments");
  if (!adjustments.is_array()) badArgument("adjustments must be a list");
  for (const Json& a : adjustments) {
    if (!a.is_object()) badArgument("an adjustment must be an object");
    // The sign travels as its own flag, true for plus, apart from the amount. Adjustments keep the
    // order in which they were sent.
    input.adjustments.push_back({textField(a, "label"), oneOf(a, "sign", {"minus", "plus"}) == "plus", calculatorWon(textField(a, "amount"))});
  }
  SlipDocument doc;
  doc.figures = computeSlip(input);
  doc.withholding = input.withholding;
  doc.payDate = textField(c.args, "payDate");
  std::string derived = documentNumberFor("지급", doc.payDate);
  const Json& number = field(c.args, "number");
  // A null number, or one that is not a string, takes the number derived from the pay date. An
  // empty string is still a string and stays as typed.
  doc.number = number.is_string() ? number.get<std::string>() : derived;
  doc.payeeName = textField(c.args, "payeeName");
  doc.account = textField(c.args, "account");
  doc.start = textField(c.args, "start");
  doc.end = textField(c.args, "end");
  doc.payerName = textField(c.args, "payerName");
  doc.payerCeo = textField(c.args, "payerCeo");
  doc.payerTel = textField(c.args, "payerTel");
  doc.memo = textField(c.args, "memo");
  auto span = daysBetween(doc.start, doc.end);
  // There is no span unless both dates can be read, so half-typed dates raise no message. The same
  // day at both ends is fine, since only a negative span counts. The slip is built either way.
  Json problem = span && *span < 0 ? Json("끝 날짜가 시작보다 앞이에요") : Json(nullptr);
  return slipAnswer(doc.figures, derived, problem, buildSlipDocument(doc));
}

Json officeQuoteOperation(OperationCall& c) {
  QuoteDocument doc;
  std::string kind = oneOf(c.args, "kind", {"quote", "statement"});
  doc.kind = kind == "quote" ? QuoteKind::quote : QuoteKind::statement;
  std::string vat = oneOf(c.args, "vat", {"separate", "included", "exempt"});
  doc.vat = vat == "separate" ? QuoteVatMode::separate : vat == "included" ? QuoteVatMode::included : QuoteVatMode::exempt;
  doc.date = textField(c.args, "date");
  // The prefix depends on the kind and the number on the date, so both are set before this line.
  // As on the slip, it is returned even if a typed number is used.
  std::string derived = documentNumberFor(doc.kind == QuoteKind::quote ? "견적" : "거래", doc.date);
  const Json& number = field(c.args, "number");
  doc.number = number.is_string() ? number.get<std::string>() : derived;
  doc.supplierName = textField(c.args, "supplierName");
  doc.supplierCeo = textField(c.args, "supplierCeo");
  doc.supplierBizno = textField(c.args, "supplierBizno");
  doc.supplierAddr = textField(c.args, "supplierAddr");
  doc.supplierTel = textField(c.args, "supplierTel");
  doc.clientName = textField(c.args, "clientName");
  doc.clientPerson = textField(c.args, "clientPerson");
  doc.note = textField(c.args, "note");
  const Json& items = field(c.args, "items");
  if (!items.is_array()) badArgument("items must be a list");
  Json lines = Json::array();
  // The sum is kept in the wider type, because many large lines together could pass the cap before
  // it is applied after the loop.
  Wide sum = 0;
  for (const Json& item : items) {
    if (!item.is_object()) badArgument("an item must be an object");
    QuoteItemLine line{textField(item, "name"), textField(item, "standard"), quoteQuantityText(textField(item, "qty")),
                       quotePriceText(textField(item, "price"))};
    // The amount is worked out from the cleaned quantity and price stored in the line, so the
    // document prints the same values that were multiplied.
    line.amountKrw = quoteLineAmount(line.quantity, line.price);
    sum += line.amountKrw;
    lines.push_back(Json{{"amountText", groupedDigits(line.amountKrw)}});
    // The line is moved into the document last, after its amount has been added and formatted.
    doc.items.push_back(std::move(line));
  }
  // The comparison happens in the wide type and the narrowing only at or below the cap. The cap
  // applies to the sum alone, so the lines keep their own amounts. VAT is then figured on the
  // capped sum in the chosen mode.
  doc.totals = quoteTotals(sum > kQuoteAmountCap ? kQuoteAmountCap : static_cast<std::int64_t>(sum), doc.vat);
  // A supplier number left blank is not a mistake, so it gives no warning; any other text is
  // checked.
  std::string warning = trimmed(doc.supplierBizno).empty() ? "" : businessNumberWarning(checkBusinessNumber(doc.supplierBizno));
  return Json{{"derivedNumber", derived},
              {"lines", std::move(lines)},
              {"supplyText", groupedDigits(doc.totals.supplyKrw)},
              {"vatText", groupedDigits(doc.totals.vatKrw)},
              {"totalText", groupedDigits(doc.totals.totalKrw)},
              {"hasTotal", doc.totals.totalKrw > 0},
              {"biznoWarning", warning},
              {"html", buildQuoteDocument(doc)}};
}

Json planSeasonOperation(OperationCall& c) {
  SeasonPlan plan = readSeasonPlan(field(c.args, "state"));
  // The state goes back as it was read, not as it was sent, so the caller holds exactly the plan
  // that the outlook was computed from.
  return Json{{"state", seasonPlanJson(plan)}, {"outlook", plannerOutlookJson(planSeason(plan))}};
}

// Takes nothing from the call. Cards and their lines keep the order of toolShowcase, and a card
// without a stamp gets null.
Json toolShowcaseOperation(OperationCall&) {
  Json cards = Json::array();
  for (const ShowcaseCard& card : toolShowcase()) {
    Json lines = Json::array();
    for (const ShowcaseLine& line : card.lines) lines.push_back(Json{{"label", line.label}, {"value", line.value}});
    cards.push_back(
        Json{{"id", card.id}, {"example", card.example}, {"lines", std::move(lines)}, {"stamp", card.stamp ? Json(*card.stamp) : Json(nullptr)}});
  }
  return Json{{"cards", std::move(cards)}};
}

}  // namespace moasem::session
