#pragma once
// The operator's own settlement spreadsheet, read as grids of texts, and its
// comparison with the computed settlement per broadcaster.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace moasem::ledger {

// The amounts a ledger column can be compared on, in recognition order.
enum class Metric { net, tax, preTax, share, gross, units };
inline constexpr std::array<Metric, 6> kAllMetrics = {Metric::net, Metric::tax, Metric::preTax, Metric::share, Metric::gross, Metric::units};

// One sheet of the picked file: its non-empty rows, every row padded to the
// sheet's column count, each cell trimmed.
struct LedgerSheet {
  std::string name;
  std::vector<std::vector<std::string>> rows;
  std::size_t columnCount() const { return rows.empty() ? 0 : rows.front().size(); }
};

struct MetricColumn {
  Metric metric = Metric::net;
  std::size_t column = 0;  // 0-based
};

// Which row holds the headers and which columns are compared.
struct LedgerLayout {
  std::size_t headerRow = 0;  // 0-based
  std::vector<std::string> headers;
  std::optional<std::size_t> nameColumn;
  std::vector<MetricColumn> metricColumns;  // in metric (table) order
  int score = 0;
};

enum class LineStatus { diff, onlyTheirs, excluded, onlyApp, round, match };
enum class Tone { danger, warning, plain, good };

// A metric of one line. A missing side leaves the cell without status.
struct LedgerCell {
  std::optional<std::int64_t> app;
  std::optional<std::int64_t> theirs;
  std::optional<std::int64_t> diff;  // theirs − app, when both are there
  std::optional<LineStatus> status;  // match, round or diff
};

struct LedgerLine {
  std::string name;       // the app's name, or the file's for file-only lines
  std::string theirName;  // as the file writes it; empty for onlyApp lines
  std::int64_t theirRows = 0;
  std::vector<LedgerCell> cells;  // one per compared metric, in `metrics` order
  LineStatus status = LineStatus::match;
};

struct LedgerComparison {
  std::vector<Metric> metrics;
  std::vector<LedgerLine> lines;  // diff first, match last
  // Counts in LineStatus order (diff, onlyTheirs, excluded, onlyApp, round, match).
  std::array<std::int64_t, 6> counts{};
  std::vector<std::int64_t> diffSum;  // per metric: the differences of diff cells
  std::int64_t count(LineStatus status) const { return counts[static_cast<std::size_t>(status)]; }
};

}  // namespace moasem::ledger
