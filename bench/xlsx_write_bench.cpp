// Writing one styled 300 × 20 sheet, the size of a large donation detail
// sheet, as .xlsx bytes.
#include <benchmark/benchmark.h>

#include "outputs/xlsx/xlsx_writer.h"

namespace {

using namespace moasem::xlsx;

Workbook styledWorkbook() {
  Workbook wb;
  Sheet& sheet = wb.addSheet("후원 상세");
  Style header;
  header.font = {"Apple SD Gothic Neo", 10, true};
  header.fill.color = "FFF2F2F2";
  header.alignment = {HorizontalAlignment::Center, VerticalAlignment::Center, true, 0};
  header.border.left = header.border.right = header.border.top = header.border.bottom = {BorderStyle::Thin, "FF404040"};
  Style text = header;
  text.font.bold = false;
  text.fill.color.clear();
  text.alignment = {HorizontalAlignment::Left, VerticalAlignment::Bottom, false, 1};
  Style money = text;
  money.alignment.horizontal = HorizontalAlignment::Right;
  money.numberFormat = "#,##0;-#,##0";
  StyleId headerId = wb.styles.add(header), textId = wb.styles.add(text), moneyId = wb.styles.add(money);
  for (std::uint32_t c = 1; c <= 20; ++c) {
    sheet.set(1, c, "열 " + std::to_string(c), headerId);
    sheet.columnWidths[c] = 14;
  }
  for (std::uint32_t r = 2; r <= 301; ++r) {
    for (std::uint32_t c = 1; c <= 20; ++c) {
      if (c % 2)
        sheet.set(r, c, "후원자" + std::to_string((r * 31 + c) % 997), textId);
      else
        sheet.set(r, c, static_cast<std::int64_t>(r) * 1000 + c, moneyId);
    }
    sheet.rowHeights[r] = 18;
  }
  sheet.set(302, 2, Formula{"SUM(B2:B301)", std::int64_t{0}}, moneyId);
  sheet.freeze = {1, 0};
  sheet.pageSetup.fit = FitToPages{1, 0};
  sheet.pageSetup.printTitleRows = RowSpan{1, 1};
  return wb;
}

void BM_WriteStyledSheet(benchmark::State& state) {
  Workbook wb = styledWorkbook();
  XlsxWriteOptions options;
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

}  // namespace
