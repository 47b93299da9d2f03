// Reading a donation workbook of 100,000 rows × 6 columns (date, group,
// donor, amount, message, source; shared strings as Excel writes them),
// about 24 MB of sheet XML deflated to 3 MB.
#include <benchmark/benchmark.h>

#include <string>

#include "base/xlsx_reader.h"
#include "base/zip_writer.h"

namespace {

// Builds the workbook's XML parts as text and zips them. Text cells hold only an index into the
// shared string table, so the order in which strings are added there fixes the numbers used in the
// sheet.
moasem::Bytes donationWorkbook(int rows) {
  const char* main = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
  const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
  std::string sst = std::string("<sst ") + main + ">";
  // The position is the index: 0 to 5 are the column headings, 6 to 8 the groups, 9 and 10 the
  // messages, 11 and 12 the sources. Inserting a string shifts the numbers used in the rows below.
  const char* fixed[] = {"시간",   "참여BJ", "후원자",     "후원하트", "메시지",   "출처",    "가나다",
                         "라마바", "사아자", "감사합니다", "화이팅",   "팬더티비", "투네이션"};
  for (const char* s : fixed) sst += std::string("<si><t>") + s + "</t></si>";
  // firstDonor is the number of fixed strings above and has to change with them.
  const int donors = 3000, firstDonor = 13;
  for (int d = 0; d < donors; ++d) sst += "<si><t>fan" + std::to_string(d) + "(별빛" + std::to_string(d) + ")</t></si>";
  sst += "</sst>";

  std::string sheet = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<worksheet ") + main + "><sheetData><row r=\"1\">";
  for (int c = 0; c < 6; ++c) sheet += std::string("<c r=\"") + char('A' + c) + "1\" t=\"s\"><v>" + std::to_string(c) + "</v></c>";
  sheet += "</row>";
  // Row 1 is the heading, so the data runs from row 2 to rows + 1.
  for (int r = 2; r <= rows + 1; ++r) {
    std::string n = std::to_string(r);
    // Row 2 becomes date 45292.1001388, group string 8, donor string 13 + 14 = 27, amount 300,
    // message string 9 and source string 11. The number after the point stays between 1000000 and
    // 1998666, so it has seven digits without padding. Style 1 is the second cell format in
    // styles.xml, whose number format 22 is a built-in date and time.
    sheet += "<row r=\"" + n + "\" spans=\"1:6\"><c r=\"A" + n + "\" s=\"1\"><v>" + std::to_string(45292 + r / 1440) + "." +
             std::to_string(1000000 + r % 1440 * 694) + "</v></c><c r=\"B" + n + "\" t=\"s\"><v>" + std::to_string(6 + r % 3) + "</v></c><c r=\"C" +
             n + "\" t=\"s\"><v>" + std::to_string(firstDonor + r * 7 % donors) + "</v></c><c r=\"D" + n + "\"><v>" +
             std::to_string(100 * (1 + r % 50)) + "</v></c><c r=\"E" + n + "\" t=\"s\"><v>" + std::to_string(9 + r % 2) + "</v></c><c r=\"F" + n +
             "\" t=\"s\"><v>" + std::to_string(11 + r % 2) + "</v></c></row>";
  }
  sheet += "</sheetData></worksheet>";

  moasem::ZipWriter zip;
  auto deflated = moasem::ZipMethod::Deflated;
  // The sheet is found through its relationship: rId1 here has to match the Id in the
  // relationships part, whose target is the sheet's path below xl.
  zip.add("xl/workbook.xml", "<workbook xmlns:r=\"" + rel + "\"><sheets><sheet name=\"후원\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>",
          deflated);
  zip.add("xl/_rels/workbook.xml.rels",
          "<Relationships><Relationship Id=\"rId1\" Type=\"" + rel +
              "/worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" Type=\"" + rel +
              "/sharedStrings\" Target=\"sharedStrings.xml\"/><Relationship Id=\"rId3\" Type=\"" + rel +
              "/styles\" Target=\"styles.xml\"/></Relationships>",
          deflated);
  zip.add("xl/styles.xml", std::string("<styleSheet ") + main + "><cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"22\"/></cellXfs></styleSheet>",
          deflated);
  zip.add("xl/sharedStrings.xml", sst, deflated);
  zip.add("xl/worksheets/sheet1.xml", sheet, deflated);
  return zip.finish();
}

void BM_ReadDonationWorkbook(benchmark::State& state) {
  // Built and compressed once outside the loop, so only reading is timed.
  const moasem::Bytes bytes = donationWorkbook(int(state.range(0)));
  for (auto _ : state) {
    moasem::XlsxWorkbook book = moasem::readXlsx(bytes);
    // front() is valid because the workbook was written with one sheet.
    benchmark::DoNotOptimize(book.sheets.front().rows.size());
  }
  // Gives a rate in data rows per second, without the heading row, so the two sizes can be
  // compared directly.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadDonationWorkbook)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace
