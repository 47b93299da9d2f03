#pragma once
// The operator's own choice of a ledger's sheet and columns, for files whose
// headers do not say which column is the name and which amounts to compare,
// and what the mapping editor shows of it.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "outputs/ledger/ledger_types.h"

namespace moasem::ledger {

// The columns picked by hand: the name column and each compared metric's
// column (a metric at most once; none left out means "안 맞춤").
struct ColumnChoice {
  std::optional<std::size_t> nameColumn;
  std::vector<MetricColumn> metricColumns;
};

// The layout of a sheet under a choice: the guessed header row and, when
// columns were picked, those columns instead of the guessed ones. Columns
// past the sheet's width are dropped, a metric picked twice keeps its last
// column, and the metrics come in table order.
LedgerLayout chosenLedgerLayout(const LedgerSheet& sheet, const std::optional<ColumnChoice>& columns);

// One entry of a column selector: a header cell, or "{n}번째 칸" when empty.
struct ColumnOption {
  std::size_t column = 0;
  std::string label;
};

// A metric's selector: "앱 「{label}」{과/와} 맞출 칸" and its column, if any.
struct MetricChoice {
  Metric metric = Metric::net;
  std::string label;
  std::optional<std::size_t> column;
};

struct LedgerMappingView {
  std::string summary;    // "칸: 이름 「…」 · … · 바꾸기", or "칸 고르기"
  bool complete = false;  // a name column and at least one metric
  std::vector<std::string> sheets;
  std::size_t sheet = 0;
  std::vector<ColumnOption> columns;  // every cell of the header row
  std::optional<std::size_t> nameColumn;
  std::vector<MetricChoice> metrics;   // all of them, in table order
  std::optional<std::string> problem;  // "이름 칸을 골라 주세요." or "맞춰 볼 금액 칸을 하나 이상 골라 주세요."
};

// The label of a header cell in the selectors and the summary.
std::string columnLabel(const LedgerLayout& layout, std::size_t column);

LedgerMappingView ledgerMappingView(const std::vector<LedgerSheet>& sheets, std::size_t sheet, const LedgerLayout& layout);

}  // namespace moasem::ledger
