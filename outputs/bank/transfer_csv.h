#pragma once
// The transfer list as CSV ("이체_목록.csv"): every recipient of the
// settlement with its account and amounts, for a spreadsheet or a bank.

#include <array>
#include <string>

#include "engine/payout/payout_types.h"
#include "engine/season/season_types.h"

namespace moasem {

inline constexpr std::array<const char*, 13> TRANSFER_HEADERS = {"받는 분",   "종류",   "소속 BJ", "은행",     "계좌번호",   "예금주", "이체 금액",
                                                                 "세전 지급", "엔터피", "부가세",  "원천징수", "사업자번호", "비고"};

// UTF-8 with a byte-order mark, CR LF after every line. The money columns
// are plain integers; a text cell that a spreadsheet would start a formula
// with (=, +, -, @, tab, CR) is written after an apostrophe.
std::string buildTransferCsv(const SettlementResult& result, const RecipientHolds& holds);

// The cell as written: neutralised, then quoted when it holds a double
// quote, comma, CR or LF.
std::string csvTextField(std::string_view text);

}  // namespace moasem
