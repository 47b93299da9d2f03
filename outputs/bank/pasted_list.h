#pragma once
// The creator tools' transfer list from pasted lines: the entries to pay
// with their account notes, the lines to look at, and the bulk-transfer
// workbook made of them.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "outputs/bank/pasted_lines.h"
#include "outputs/xlsx/workbook.h"

namespace moasem {

inline constexpr const char* kPastedHolderFromName = "예금주 칸이 없어 이름으로 채웠어요";
inline constexpr const char* kPastedNoAccount = "계좌 없음. 파일에는 은행 · 계좌 칸을 비워 둬요";
// An amount read at the cap is almost always an account number or a pasted
// total, not a payment: it is flagged rather than sent as it stands.
inline constexpr const char* kPastedAmountAtCap = "금액이 99,999,999,999원 한도에 걸렸어요. 계좌번호가 금액으로 읽히지 않았는지 확인해 주세요";
inline constexpr const char* kPastedSharedAccount = "같은 계좌로 보내는 줄이 또 있어요: ";

struct PastedEntry {
  std::size_t line = 0;
  std::string text;  // the trimmed line
  std::string name;
  std::string account;  // in the standard form when readable; empty when none
  std::int64_t amount = 0;
  std::vector<std::string> notes;
};

struct PastedTransferList {
  std::vector<PastedEntry> entries;  // amounts above 0, in line order
  std::int64_t zeroCount = 0;        // lines of 0 won, left out
  std::int64_t totalKrw = 0;
  std::int64_t withAccount = 0;  // entries with an account
  // The entries' notes and the reading problems, by line.
  std::vector<PastedProblem> problems;
};

// Entries from the lines read: a missing holder filled with the name, the
// account rewritten as "{bank} · {number} · {holder}", its warnings, and
// the other lines paying into the same account.
PastedTransferList checkPastedLines(const PastedReading& reading);

// readPastedLines then checkPastedLines.
PastedTransferList readPastedTransferList(std::string_view text, std::string_view negativeReason = kPastedNegativeNotTransferred);

// "{line}번째 줄 · {name}: {reason}".
std::string pastedProblemText(const PastedProblem& problem);
// "이체 전에 확인해 주세요 ({n}개)", or "계좌에서 확인할 것이 없어요." for none.
std::string pastedProblemsHeading(std::size_t count);

// "{M}월 정산" for today (YYYY-MM-DD).
std::string defaultTransferTitle(std::string_view today);
// "대량이체-{YYYYMMDD}.xlsx".
std::string pastedListFileName(std::string_view today);

struct PastedListWorkbookOptions {
  std::string title;
  std::string receiverMemo;  // empty: the title
  std::string senderMemo;    // empty: each line's name
  std::string font;          // empty: the workbooks' usual font
};

// The bulk-transfer workbook of the entries, with "붙여 넣은 줄 (0원 포함)",
// the zero lines and every problem in "확인".
xlsx::Workbook buildPastedListWorkbook(const PastedTransferList& list, const PastedListWorkbookOptions& options);

}  // namespace moasem
