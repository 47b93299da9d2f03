#pragma once
// The printed documents: the pages of one print target laid out as one
// self-contained HTML document (styles inside, no script, no external
// resource; the signature is a data: URL) with print CSS, one printed sheet
// per page. The screen mounts it in its print layer and opens the system
// print dialog; nothing here reads a clock.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/payout/payout_types.h"
#include "engine/payout/round_breakdown.h"

namespace moasem {

enum class PrintTargetKind {
  bj,          // "{name} 지급 명세서" of one settlement row
  agency,      // the statement of one agency recipient
  statements,  // a cover, every broadcaster with any amount, every agency
  all,         // "{season} 정산 집계"
};

// "bj", "agency", "statements", "all".
std::string_view printTargetKindText(PrintTargetKind kind);
std::optional<PrintTargetKind> printTargetKindFromText(std::string_view text);

struct PrintTarget {
  PrintTargetKind kind = PrintTargetKind::all;
  std::string name;  // bj: the row's name; agency: the recipient's name; else unused
};

struct PrintContext {
  std::string fileName;                         // the donation file's name; the season text falls back to it
  std::string today;                            // YYYY-MM-DD: the print date, and the month of the document numbers
  std::vector<std::string> roundLabels;         // the selected rounds, shown in every header
  std::vector<BjRoundBreakdown> rounds;         // per broadcaster, for the "회차별 정산" tables
  std::optional<std::string> signatureDataUrl;  // only when the document settings put it in
  std::optional<std::string> watermark;         // the watermark's label; none for no watermark
  bool hideProfit = false;                      // a viewer who may not see company figures
};

// The page titles of a target, in print order (the cover first for "statements").
// UserError for a bj name that is no settlement row (other than the
// unassigned group) and for an agency name that is no agency recipient.
std::vector<std::string> printPageTitles(const SettlementResult& result, const PrintTarget& target, const PrintContext& context);

// The whole document. Same errors as printPageTitles.
std::string buildPrintDocument(const SettlementResult& result, const PrintTarget& target, const PrintContext& context);

}  // namespace moasem
