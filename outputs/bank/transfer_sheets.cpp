/*
 * Turns a list of transfers into a two-sheet workbook: one row per transfer for the bank, then a
 * sheet of totals and remarks for a person to read. The transfer sheet parses each entry's free
 * account text into bank, code, digits and holder, while the check sheet works only from the
 * amounts, the number of entries and the caller's options. Both sheets go into the same book, and
 * page setup and finishing run over it afterwards.
 */
#include "outputs/bank/transfer_sheets.h"

#include "engine/bank/account_text.h"
#include "engine/bank/bank_table.h"
#include "engine/common/code_points.h"
#include "engine/common/won_text.h"
#include "outputs/workbooks/blocks.h"

namespace moasem {
namespace {

using xlsx::Alignment;
using xlsx::HorizontalAlignment;
using xlsx::StyleId;
using xlsx::VerticalAlignment;

constexpr std::size_t kMemoLength = 10;
constexpr std::int64_t kRowsMostBanksTakeAtOnce = 200;

// What one entry's account gives the bank columns; all empty when unreadable.
struct BankColumns {
  std::string bank;
  std::string code;
  std::string digits;
  std::string holder;
};

// An account that does not parse, or has no digits, leaves these four cells empty. Its row is
// still written with amount and name, so the row count and the total on the check sheet keep
// matching the transfer sheet.
BankColumns bankColumnsOf(std::string_view account) {
  BankColumns out;
  ParsedAccount parsed = parseAccount(account);
  std::string digits = accountDigits(parsed.number);
  if (!parsed.ok || digits.empty()) return out;
  const Bank* bank = findBank(parsed.bank);
  // A bank that is not in the table keeps its name as parsed and gets an empty code.
  out.bank = bank != nullptr ? std::string(bank->name) : parsed.bank;
  out.code = bank != nullptr ? std::string(bank->code) : std::string();
  out.digits = std::move(digits);
  out.holder = parsed.holder;
  return out;
}

using workbooks::Look;
using workbooks::lookStyle;

Look sized(double size, bool bold) {
  Look look;
  look.size = size;
  look.bold = bold;
  look.vertical = VerticalAlignment::Bottom;
  return look;
}

StyleId styleOf(xlsx::Workbook& book, Look look, std::string format = "General") {
  look.numberFormat = std::move(format);
  return lookStyle(book, look);
}

void writeTransferSheet(xlsx::Workbook& book, const std::vector<TransferEntry>& entries, const TransferSheetsOptions& options) {
  xlsx::Sheet& sheet = book.addSheet("대량이체");
  StyleId header = styleOf(book, sized(10, true));
  StyleId text = styleOf(book, sized(10, false));
  StyleId amount = styleOf(book, sized(10, false), workbooks::numfmt::COUNT);
  // The "@" format marks the cell as text and the digits are passed as a string, so leading zeros
  // and long account numbers are kept.
  StyleId accountNumber = styleOf(book, sized(10, false), "@");

  // Widths, headers and the sheet.set calls in the loop below share one column order. Moving a
  // column means changing all three.
  const double widths[] = {16, 10, 24, 16, 16, 20, 16, 26};
  for (std::uint32_t c = 1; c <= 8; ++c) {
    sheet.columnWidths[c] = widths[c - 1];
    sheet.set(1, c, BULK_TRANSFER_HEADERS[c - 1], header);
  }
  // The receiver's memo is the same on every row, so it is cut once here. The sender's memo can
  // differ per entry and is cut inside the loop.
  std::string receiverMemo = passbookMemo(options.receiverMemo.empty() ? options.title : options.receiverMemo);
  std::uint32_t row = 2;
  for (const TransferEntry& entry : entries) {
    BankColumns bank = bankColumnsOf(entry.account);
    std::string sender = !options.senderMemo.empty() ? options.senderMemo : !entry.memo.empty() ? entry.memo : entry.who;
    sheet.set(row, 1, bank.bank, text);
    sheet.set(row, 2, bank.code, text);
    sheet.set(row, 3, bank.digits, accountNumber);
    sheet.set(row, 4, bank.holder, text);
    sheet.set(row, 5, entry.amount, amount);
    sheet.set(row, 6, receiverMemo, text);
    sheet.set(row, 7, passbookMemo(sender), text);
    sheet.set(row, 8, entry.who, text);
    ++row;
  }
}

void writeCheckSheet(xlsx::Workbook& book, const std::vector<TransferEntry>& entries, const TransferSheetsOptions& options) {
  xlsx::Sheet& sheet = book.addSheet("확인");
  sheet.columnWidths[1] = 28;
  sheet.columnWidths[2] = 80;
  Look labelLook = sized(10, true);
  // Values wrap, so a row can grow tall; top alignment keeps the label level with the first line
  // of its value.
  labelLook.vertical = VerticalAlignment::Top;
  StyleId label = styleOf(book, labelLook);
  Look valueLook = sized(10, false);
  valueLook.horizontal = HorizontalAlignment::Left;
  valueLook.vertical = VerticalAlignment::Top;
  valueLook.wrap = true;
  auto valueWithFormat = [&](const std::string& format) { return styleOf(book, valueLook, format); };
  StyleId value = styleOf(book, valueLook);
  StyleId header = styleOf(book, sized(10, true));

  std::uint32_t row = 1;
  // The type held by the variant picks the cell: an integer stays a number with its own format, a
  // string becomes wrapped text. The row counter is captured by reference, so the order of calls
  // is the order on the sheet.
  auto line = [&](const TransferSummaryLine& l) {
    sheet.set(row, 1, l.label, label);
    if (const auto* n = std::get_if<std::int64_t>(&l.value)) sheet.set(row, 2, *n, valueWithFormat(l.numberFormat));
    else sheet.set(row, 2, std::get<std::string>(l.value), value);
    ++row;
  };
  std::int64_t total = 0;
  for (const auto& e : entries) total += e.amount;
  auto n = static_cast<std::int64_t>(entries.size());

  line({"제목", options.title});
  if (options.count) line(*options.count);
  // The quoted part of the format is literal text: 12 shows as 12줄 while the cell still holds the
  // number 12.
  line({"대량이체에 담긴 줄", n, "0\"줄\""});
  line({"이체 합계", total, "#,##0\"원\""});
  for (const auto& extra : options.extra) line(extra);
  // Exactly 200 rows add no line here, 201 do.
  if (n > kRowsMostBanksTakeAtOnce)
    line({"한 번에 올리는 줄 수", groupedDigits(n) + "줄이에요. 은행에 따라 한 번에 받는 줄 수가 달라요(예: 신한 건별 지급 200건, KB "
                                                     "국민 대량이체 5,000건). 넘으면 나눠 올려 주세요."});
  ++row;  // a blank row before the problem list
  sheet.set(row, 1, "확인이 필요한 분", header);
  sheet.set(row, 2, "내용", header);
  ++row;
  if (options.problems.empty()) {
    line({"없음", std::string("확인할 내용이 없어요. 그대로 은행에 올려도 돼요.")});
  } else {
    for (const auto& p : options.problems) line({p.who, p.what});
  }
}

}  // namespace

// Works on code points, so a Korean character is not split in the middle of its bytes. The cut
// comes before the trimming because it can itself leave a space at the end: "1234 6789 12" is cut
// to "1234 6789 " and returned as "1234 6789". Leading spaces stay and count towards the ten.
std::string passbookMemo(std::string_view text) {
  std::vector<char32_t> cps = decodeCodePoints(text);
  if (cps.size() > kMemoLength) cps.resize(kMemoLength);
  while (!cps.empty() && isWhiteSpaceCodePoint(cps.back())) cps.pop_back();
  return encodeCodePoints(cps);
}

xlsx::Workbook buildTransferSheets(const std::vector<TransferEntry>& entries, const TransferSheetsOptions& options) {
  xlsx::Workbook book = workbooks::newWorkbook(options.font.empty() ? workbooks::kDefaultFontName : options.font);
  writeTransferSheet(book, entries, options);
  writeCheckSheet(book, entries, options);
  // Covers the sheets present at this point, so a new sheet has to be written before this loop.
  for (auto& sheet : book.sheets) workbooks::applyPageSetup(sheet);
  workbooks::finishWorkbook(book);
  return book;
}

}  // namespace moasem
