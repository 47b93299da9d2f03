#pragma once
// The bulk-transfer workbook that Korean banks' bulk-transfer uploads take:
// sheet "대량이체" (one row per transfer) and sheet "확인" (totals and the
// lines to look at before uploading).

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "outputs/xlsx/workbook.h"

namespace moasem {

struct TransferEntry {
  std::string who;
  std::string account;      // free account text, read with parseAccount
  std::int64_t amount = 0;  // whole won
  std::string memo;
};

// A line of the "확인" sheet: a count with its number format, or a text.
struct TransferSummaryLine {
  std::string label;
  std::variant<std::int64_t, std::string> value;
  std::string numberFormat = "General";  // for a count, e.g. 0"명"
};

struct TransferProblem {
  std::string who;
  std::string what;
};

struct TransferSheetsOptions {
  std::string title;
  std::string receiverMemo;  // empty: the title
  std::string senderMemo;    // empty: each entry's memo, else its who
  std::optional<TransferSummaryLine> count;
  std::vector<TransferSummaryLine> extra;
  std::vector<TransferProblem> problems;
  std::string font;  // empty: the workbooks' usual font
};

// The column headers of "대량이체".
inline constexpr const char* BULK_TRANSFER_HEADERS[] = {"은행",      "은행 코드",         "계좌번호",     "예금주",
                                                        "이체 금액", "받는 분 통장 표시", "내 통장 표시", "받는 사람"};

// Banks show at most 10 characters of a passbook memo: the first 10 code
// points, trailing spaces removed.
std::string passbookMemo(std::string_view text);

xlsx::Workbook buildTransferSheets(const std::vector<TransferEntry>& entries, const TransferSheetsOptions& options);

}  // namespace moasem
