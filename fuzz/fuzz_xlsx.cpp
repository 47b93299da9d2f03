// Workbook bytes → readXlsx. An input that starts like a ZIP is read as the
// whole file; any other input becomes the worksheet part of a fixed,
// well-formed package, so mutations reach the XML and cell reading instead of
// stopping at the CRC check. XlsxError is the only allowed failure.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/services.h"
#include "base/xlsx_reader.h"
#include "base/xml.h"
#include "base/zip_reader.h"
#include "base/zip_writer.h"

namespace {

const char* kWorkbook =
    "<workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
    "<workbookPr/><sheets><sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
const char* kWorkbookRels =
    "<Relationships><Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
    "Target=\"worksheets/sheet1.xml\"/></Relationships>";
const char* kStyles =
    "<styleSheet><numFmts><numFmt numFmtId=\"164\" formatCode=\"yyyy-mm-dd hh:mm\"/></numFmts>"
    "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"22\"/><xf numFmtId=\"164\"/><xf numFmtId=\"3\"/></cellXfs>"
    "</styleSheet>";
const char* kSharedStrings = "<sst><si><t>a</t></si><si><r><t>b</t></r><rPh><t>c</t></rPh></si></sst>";

moasem::Bytes packageAround(std::string_view sheet) {
  moasem::ZipWriter zip;
  zip.add("xl/workbook.xml", std::string_view(kWorkbook));
  zip.add("xl/_rels/workbook.xml.rels", std::string_view(kWorkbookRels));
  zip.add("xl/styles.xml", std::string_view(kStyles));
  zip.add("xl/sharedStrings.xml", std::string_view(kSharedStrings));
  zip.add("xl/worksheets/sheet1.xml", sheet);
  return zip.finish();
}

void readWorkbook(moasem::ByteView bytes) {
  try {
    moasem::XlsxWorkbook book = moasem::readXlsx(bytes);
    for (const auto& sheet : book.sheets)
      for (std::size_t r = 0; r < sheet.rows.size(); ++r)
        if (sheet.rows[r].size() > 16384) {
          std::fprintf(stderr, "row wider than a worksheet\n");
          std::abort();
        }
  } catch (const moasem::XlsxError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  moasem::installPlatformServices();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const moasem::ByteView bytes(data, size);
  if (size >= 2 && data[0] == 'P' && data[1] == 'K') {
    readWorkbook(bytes);
    return 0;
  }
  std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    moasem::XmlReader xml(text);
    while (xml.next() != moasem::XmlReader::Event::End) {
    }
  } catch (const moasem::XmlError&) {
  }
  readWorkbook(packageAround(text));
  return 0;
}
