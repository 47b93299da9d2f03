#pragma once
// The creator tools' 3.3 % list: for pasted names and amounts, each line's
// gross, income tax, local tax and net, as a workbook or CSV, and the
// bulk-transfer list of the nets.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "outputs/bank/pasted_list.h"
#include "outputs/xlsx/workbook.h"

namespace moasem {

inline constexpr const char* kTaxListTooLarge = "금액이 너무 커서 거꾸로 찾지 못했어요";

// What the pasted amounts are: the gross before tax ("지급액 기준") or the
// net wanted after it ("실지급 기준").
enum class TaxListBasis { gross, net };

struct TaxLine {
  std::size_t line = 0;
  std::string text;  // the trimmed line
  std::string name;
  std::string account;  // as pasted; empty when none
  std::int64_t grossKrw = 0;
  std::int64_t incomeTaxKrw = 0;
  std::int64_t localTaxKrw = 0;
  std::int64_t netKrw = 0;  // gross − taxes
};

struct TaxListTotals {
  std::int64_t grossKrw = 0;
  std::int64_t incomeTaxKrw = 0;
  std::int64_t localTaxKrw = 0;
  std::int64_t netKrw = 0;
};

struct TaxList {
  std::vector<TaxLine> lines;  // amounts above 0, in line order
  TaxListTotals totals;
  std::int64_t zeroCount = 0;
  bool anyAccount = false;
  std::vector<PastedProblem> leftOut;  // by line
};

// Net basis: the smallest gross whose net after 3.3 % reaches the wanted
// net; a net whose gross would pass the calculators' cap is left out.
TaxList computeTaxList(const PastedReading& reading, TaxListBasis basis);
TaxList readTaxList(std::string_view text, TaxListBasis basis);

// "계산에서 뺀 줄 {n}개" and "{line}번째 줄 「{text}」: {reason}".
std::string taxListLeftOutHeading(std::size_t count);
std::string taxListLeftOutText(const PastedProblem& problem);

// "3.3%-계산-{YYYYMMDD}.xlsx" and the same with ".csv".
std::string taxListWorkbookFileName(std::string_view today);
std::string taxListCsvFileName(std::string_view today);

inline constexpr const char* TAX_LIST_HEADERS[] = {"이름", "지급액", "소득세 (3%)", "지방소득세 (0.3%)", "실지급액"};

// One sheet "3.3% 계산": the bold header, a row per line, a bold "합계" row.
xlsx::Workbook buildTaxListWorkbook(const TaxList& list, const std::string& font = {});
// The same rows: UTF-8 with a byte-order mark, CR LF after every line.
std::string buildTaxListCsv(const TaxList& list);

// The nets as a pasted transfer list (account notes included), for
// buildPastedListWorkbook.
PastedTransferList taxListTransferList(const TaxList& list);
// "대량이체 파일은 실지급액 {n}줄 · 받는 분 통장에 「{title}」로 보여요."
std::string taxListTransferLead(std::size_t lines, std::string_view title);

}  // namespace moasem
