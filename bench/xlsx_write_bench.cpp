// Writing one styled 300 × 20 sheet, the size of a large donation detail
// sheet, as .xlsx bytes; and a broadcaster's donation detail of Hangul texts
// (2,700 rows × 9 columns) written 20 times in a row, as an export writes one
// such workbook per broadcaster.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "outputs/xlsx/xlsx_writer.h"

namespace {

using namespace moasem::xlsx;

// Each style starts as a copy of the one before, header to text to money, so the order of the
// assignments matters: a change to the header's border above the copies reaches all three.
Workbook styledWorkbook() {
  Workbook wb;
  Sheet& sheet = wb.addSheet("후원 상세");
  Style header;
  header.font = {"Apple SD Gothic Neo", 10, true};
  header.fill.color = "FFF2F2F2";
  header.alignment = {HorizontalAlignment::Center, VerticalAlignment::Center, true, 0};
  header.border.left = header.border.right = header.border.top = header.border.bottom = {BorderStyle::Thin, "FF404040"};
  Style text = header;
  // Undoes the header's bold and fill, which came with the copy; the font name, its size and the
  // border stay.
  text.font.bold = false;
  text.fill.color.clear();
  text.alignment = {HorizontalAlignment::Left, VerticalAlignment::Bottom, false, 1};
  Style money = text;
  money.alignment.horizontal = HorizontalAlignment::Right;
  money.numberFormat = "#,##0;-#,##0";
  // Styles are registered once they are complete, and the cells then refer to them by id.
  StyleId headerId = wb.styles.add(header), textId = wb.styles.add(text), moneyId = wb.styles.add(money);
  for (std::uint32_t c = 1; c <= 20; ++c) {
    sheet.set(1, c, "열 " + std::to_string(c), headerId);
    sheet.columnWidths[c] = 14;
  }
  for (std::uint32_t r = 2; r <= 301; ++r) {
    for (std::uint32_t c = 1; c <= 20; ++c) {
      // Odd columns hold text and even ones amounts, so both kinds of cell are measured equally.
      // Row 2 starts with 후원자63 (62 + 1) and 2002. No two amounts are the same, since the column
      // number stays below 1000.
      if (c % 2) sheet.set(r, c, "후원자" + std::to_string((r * 31 + c) % 997), textId);
      else sheet.set(r, c, static_cast<std::int64_t>(r) * 1000 + c, moneyId);
    }
    sheet.rowHeights[r] = 18;
  }
  // Row 302 is the first below the data, and column B is an even column, so the sum covers amounts
  // only.
  sheet.set(302, 2, Formula{"SUM(B2:B301)", std::int64_t{0}}, moneyId);
  sheet.freeze = {1, 0};
  sheet.pageSetup.fit = FitToPages{1, 0};
  // Row 1, the heading, is the one repeated on printed pages.
  sheet.pageSetup.printTitleRows = RowSpan{1, 1};
  return wb;
}

void BM_WriteStyledSheet(benchmark::State& state) {
  Workbook wb = styledWorkbook();
  XlsxWriteOptions options;
  // Argument 0 stores the parts and 1 compresses them; the same workbook is written both ways, so
  // the difference in time is the cost of compression.
  options.method = state.range(0) ? moasem::ZipMethod::Deflated : moasem::ZipMethod::Stored;
  std::size_t bytes = 0;
  for (auto _ : state) {
    auto out = writeXlsx(wb, options);
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["xlsx_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WriteStyledSheet)->Arg(0)->Arg(1)->ArgName("deflated")->Unit(benchmark::kMillisecond);

// The seed shifts the number from which the cell texts and amounts derive, so the 20 workbooks
// have the same shape and styles but different contents.
Workbook hangulDetailWorkbook(int seed) {
  Workbook wb;
  Sheet& sheet = wb.addSheet("후원 상세");
  Style text;
  text.font = {"Apple SD Gothic Neo", 10};
  text.border.left = text.border.right = text.border.top = text.border.bottom = {BorderStyle::Thin, "FF404040"};
  text.alignment = {HorizontalAlignment::Left, VerticalAlignment::Center, false, 1};
  Style count = text;
  count.alignment.horizontal = HorizontalAlignment::Right;
  count.numberFormat = "#,##0";
  const StyleId textId = wb.styles.add(text), countId = wb.styles.add(count);
  const char* nicks[] = {"하늘바다", "별빛수호자", "달토끼", "초록나무숲", "무지개빛깔"};
  for (std::uint32_t r = 1; r <= 2700; ++r) {
    // With seed 0, row 1 gives k = 7919: 30회차, 2026-03-27 21:29, fan719, 무지개빛깔89, 별풍선 and 42000.
    // The largest product, 2700 * 7919, is about 21 million and fits in 32 bits.
    const std::uint32_t k = r * 7919 + static_cast<std::uint32_t>(seed);
    sheet.set(r, 1, std::to_string(1 + k % 30) + "회차", textId);
    // Days run from 10 to 27 and minutes from 10 to 59, so both have two digits without padding.
    sheet.set(r, 2, "2026-03-" + std::to_string(10 + k % 18) + " 21:" + std::to_string(10 + k % 50), textId);
    sheet.set(r, 3, "fan" + std::to_string(k % 900), textId);
    sheet.set(r, 4, std::string(nicks[k % 5]) + std::to_string(k % 90), textId);
    sheet.set(r, 5, std::string(k % 3 ? "별풍선" : "계좌 후원"), textId);
    sheet.set(r, 6, static_cast<std::int64_t>(100 * (1 + k % 500)), countId);
    sheet.set(r, 7, static_cast<std::int64_t>(k % 1000), countId);
    sheet.set(r, 8, static_cast<std::int64_t>(100 * (1 + k % 500)), countId);
    // The ninth column gets a style but no value, so the sheet also has styled empty cells.
    sheet.setStyle(r, 9, textId);
    sheet.rowHeights[r] = 18;
  }
  return wb;
}

void BM_WriteHangulDetailWorkbooks(benchmark::State& state) {
  std::vector<Workbook> books;
  // All 20 workbooks are built before the timing starts, so the loop measures writing alone. One
  // round writes all of them, and the reported time is for the 20 together.
  for (int i = 0; i < 20; ++i) books.push_back(hangulDetailWorkbook(i));
  XlsxWriteOptions options;
  // Stored parts keep compression out of the measurement, which leaves the cost of producing the
  // parts themselves.
  options.method = moasem::ZipMethod::Stored;
  std::size_t bytes = 0;
  for (auto _ : state) {
    // Reset in each round, so the counter shows the size of one set of 20 workbooks, not a sum
    // over all rounds.
    bytes = 0;
    for (const Workbook& wb : books) {
      auto out = writeXlsx(wb, options);
      bytes += out.size();
      benchmark::DoNotOptimize(out.data());
    }
  }
  state.counters["xlsx_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WriteHangulDetailWorkbooks)->Unit(benchmark::kMillisecond);

}  // namespace
