// The operator's own choice of a ledger's sheet and columns: the layout it
// gives, what the mapping editor shows, and the comparison under it.
#include <gtest/gtest.h>

#include "base/user_error.h"
#include "outputs/ledger/ledger_check.h"
#include "outputs/ledger/ledger_mapping.h"
#include "outputs/ledger/ledger_reading.h"

namespace moasem {
namespace {

using namespace ledger;

// Cells go in as text and pass through ledgerGrid, so an amount such as "1,000" is written here
// the way a ledger holds it. In these tests the first row is the header.
LedgerSheet sheetOf(std::string name, std::vector<std::vector<std::string>> rows) { return {std::move(name), ledgerGrid(rows)}; }

// Only the name and the net pay are set; the other fields keep their defaults, so expectations
// built on this can rest on net alone.
SettlementResult settlementOf(std::vector<std::pair<std::string, std::int64_t>> nets) {
  SettlementResult result;
  for (auto& [name, net] : nets) {
    SettlementRow row;
    row.name = name;
    row.netPay = net;
    result.rows.push_back(row);
  }
  return result;
}

// Headers that name neither the broadcaster nor an amount.
LedgerFile unnamedLedger() {
  // 시트2 has two rows below its header and 요약 one, so the sheet guess has a clear winner. The blank
  // second header is there for the label that replaces it. Against the nets of 1,000 and 2,000
  // used below, 가람 agrees and 나래 is 2 too high.
  return {"내장부.csv",
          {sheetOf("요약", {{"메모", "값"}, {"3월", "끝"}}),
           sheetOf("시트2", {{"날짜", "", "받은곳", "금액"}, {"3/1", "x", "가람", "1,000"}, {"3/1", "y", "나래", "2,002"}})}};
}

TEST(LedgerMapping, ChosenColumnsReplaceTheGuess) {
  // Five columns, so 4 is the last valid index. 받은곳 is not recognised as a name header, while 실지급
  // is recognised as net.
  LedgerSheet sheet = sheetOf("시트", {{"날짜", "", "받은곳", "금액", "실지급"}, {"3/1", "x", "가람", "1", "2"}});
  struct Case {
    const char* what;
    std::optional<ColumnChoice> choice;
    std::optional<std::size_t> nameColumn;
    std::vector<std::pair<Metric, std::size_t>> metrics;
  };
  // An engaged but empty choice differs from no choice: it switches the guess off and leaves
  // nothing mapped. Bad columns are dropped one by one: with width 5, name 9 and gross 5 go while
  // net 3 stays. Metrics come back in a fixed order, so gross, net, tax is expected as net, tax,
  // gross.
  const std::vector<Case> cases = {
      {"no choice: the guess", std::nullopt, std::nullopt, {{Metric::net, 4}}},
      {"picked name and amount", ColumnChoice{2, {{Metric::net, 3}}}, 2, {{Metric::net, 3}}},
      {"nothing picked", ColumnChoice{}, std::nullopt, {}},
      {"a column past the sheet's width is dropped", ColumnChoice{9, {{Metric::net, 3}, {Metric::gross, 5}}}, std::nullopt, {{Metric::net, 3}}},
      {"a metric picked twice keeps its last column", ColumnChoice{2, {{Metric::net, 3}, {Metric::net, 4}}}, 2, {{Metric::net, 4}}},
      {"metrics in table order",
       ColumnChoice{2, {{Metric::gross, 1}, {Metric::net, 3}, {Metric::tax, 4}}},
       2,
       {{Metric::net, 3}, {Metric::tax, 4}, {Metric::gross, 1}}},
  };
  for (const auto& c : cases) {
    LedgerLayout layout = chosenLedgerLayout(sheet, c.choice);
    EXPECT_EQ(layout.headerRow, 0u) << c.what;
    EXPECT_EQ(layout.nameColumn, c.nameColumn) << c.what;
    std::vector<std::pair<Metric, std::size_t>> metrics;
    for (const auto& mc : layout.metricColumns) metrics.emplace_back(mc.metric, mc.column);
    EXPECT_EQ(metrics, c.metrics) << c.what;
  }
}

TEST(LedgerMapping, TheEditorShowsColumnsMetricsAndWhatIsMissing) {
  LedgerFile file = unnamedLedger();
  SettlementResult settlement = settlementOf({{"가람", 1000}, {"나래", 2000}});
  ChosenLedgerCheck guessed = checkLedgerChoice(file, std::nullopt, std::nullopt, settlement, {});
  // A reference into guessed, which has to stay alive for as long as view is read.
  const LedgerMappingView& view = guessed.mapping;
  EXPECT_FALSE(view.complete);
  EXPECT_EQ(view.problem, "이름 칸을 골라 주세요.");
  EXPECT_EQ(view.summary, "칸 고르기");
  EXPECT_EQ(view.sheets, (std::vector<std::string>{"요약", "시트2"}));
  EXPECT_EQ(view.sheet, 1u) << "the sheet with more rows below its header";
  std::vector<std::string> labels;
  for (const auto& option : view.columns) labels.push_back(option.label);
  // The blank header at index 1 is labelled by its place counted from one, hence 2번째.
  EXPECT_EQ(labels, (std::vector<std::string>{"날짜", "2번째 칸", "받은곳", "금액"}));
  std::vector<std::string> metricLabels;
  for (const auto& m : view.metrics) metricLabels.push_back(m.label);
  EXPECT_EQ(metricLabels, (std::vector<std::string>{"앱 「실이체액」과 맞출 칸", "앱 「원천징수」와 맞출 칸", "앱 「세전 지급」과 맞출 칸",
                                                    "앱 「정산분」과 맞출 칸", "앱 「총 후원」과 맞출 칸", "앱 「후원 개수」와 맞출 칸"}));
  EXPECT_TRUE(guessed.check.comparison.lines.empty()) << "nothing compared without a name column";

  // A name column alone leaves the mapping incomplete: the problem text moves on to the amount,
  // and still nothing is compared.
  ChosenLedgerCheck nameOnly = checkLedgerChoice(file, 1, ColumnChoice{2, {}}, settlement, {});
  EXPECT_EQ(nameOnly.mapping.problem, "맞춰 볼 금액 칸을 하나 이상 골라 주세요.");
  EXPECT_EQ(nameOnly.mapping.nameColumn, 2u);
  EXPECT_TRUE(nameOnly.check.comparison.lines.empty());

  ChosenLedgerCheck mapped = checkLedgerChoice(file, 1, ColumnChoice{2, {{Metric::net, 3}}}, settlement, {});
  EXPECT_TRUE(mapped.mapping.complete);
  EXPECT_FALSE(mapped.mapping.problem);
  EXPECT_EQ(mapped.mapping.summary, "칸: 이름 「받은곳」 · 실이체액 「금액」 · 바꾸기");
  // The metrics list keeps an entry for a metric without a column. Net comes first and has column
  // 3; the next entry is there but empty.
  EXPECT_EQ(mapped.mapping.metrics[0].column, 3u);
  EXPECT_FALSE(mapped.mapping.metrics[1].column);
  const auto& lines = mapped.check.comparison.lines;
  ASSERT_EQ(lines.size(), 2u);
  // The differing line comes before the matching one, although 가람 is first in both the ledger and
  // the settlement.
  EXPECT_EQ(lines[0].name, "나래");
  EXPECT_EQ(lines[0].status, LineStatus::diff);
  // The difference is ledger minus settlement: 2,002 - 2,000 = 2.
  EXPECT_EQ(lines[0].cells[0].diff, 2);
  EXPECT_EQ(lines[1].name, "가람");
  EXPECT_EQ(lines[1].status, LineStatus::match);

  ChosenLedgerCheck empty = checkLedgerChoice(file, 1, ColumnChoice{1, {{Metric::net, 3}}}, settlement, {});
  EXPECT_EQ(empty.mapping.summary, "칸: 이름 「2번째 칸」 · 실이체액 「금액」 · 바꾸기") << "an empty header is named by its place";
}

TEST(LedgerMapping, AnotherSheetTakesItsOwnGuessAndAnUnknownSheetTheBest) {
  LedgerFile file{"장부.xlsx",
                  {sheetOf("1월", {{"이름", "실지급"}, {"가람", "1000"}}), sheetOf("2월", {{"BJ", "세전"}, {"가람", "5"}, {"나래", "6"}})}};
  SettlementResult settlement = settlementOf({{"가람", 1000}});
  struct Case {
    std::optional<std::size_t> sheet;
    std::size_t chosen;
    std::string summary;
  };
  // Sheet 1 wins the guess with two rows below its header against one. Index 7 is past the two
  // sheets and falls back to that same guess, while index 0 is honoured and gets columns guessed
  // from its own headers.
  const Case cases[] = {{std::nullopt, 1, "칸: 이름 「BJ」 · 세전 지급 「세전」 · 바꾸기"},
                        {0, 0, "칸: 이름 「이름」 · 실이체액 「실지급」 · 바꾸기"},
                        {7, 1, "칸: 이름 「BJ」 · 세전 지급 「세전」 · 바꾸기"}};
  for (const auto& c : cases) {
    ChosenLedgerCheck chosen = checkLedgerChoice(file, c.sheet, std::nullopt, settlement, {});
    EXPECT_EQ(chosen.check.sheet, c.chosen);
    EXPECT_EQ(chosen.mapping.sheet, c.chosen);
    EXPECT_EQ(chosen.mapping.summary, c.summary);
  }
  // With no sheet at all there is nothing to fall back to, so the call throws instead of returning
  // an incomplete mapping.
  EXPECT_THROW(checkLedgerChoice(LedgerFile{"빈.csv", {}}, std::nullopt, std::nullopt, settlement, {}), UserError);
}

}  // namespace
}  // namespace moasem
