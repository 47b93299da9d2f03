/*
 * Runs the workbooks from workbookCases through the writer and checks the result from two sides:
 * read back with readXlsx, and as raw part texts taken from the ZIP package. Further tests compare
 * bytes, between two builds of one workbook and between writing it whole and in pieces. The last
 * ones spoil a valid workbook or style in one way at a time and expect std::invalid_argument. What
 * a case must look like is stored with the case, so a new writer feature can often be covered by
 * adding data there.
 */
#include "outputs/xlsx/xlsx_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "base/xlsx_reader.h"
#include "base/zip_reader.h"
#include "outputs/tests/scratch_dir.h"
#include "outputs/tests/tiny_png.h"
#include "outputs/tests/xlsx_test_cases.h"
#include "outputs/xlsx/cell_ref.h"

namespace moasem {
namespace {

using testing::WorkbookCase;
using namespace xlsx;

// Returns a reference into wb, so wb must outlive it. A missing name throws, which fails the
// running test.
const XlsxSheet& sheetNamed(const XlsxWorkbook& wb, const std::string& name) {
  for (const auto& s : wb.sheets)
    if (s.name == name) return s;
  throw std::runtime_error("no sheet " + name);
}

std::string partText(const Bytes& xlsx, const std::string& part) {
  ZipReader zip(xlsx);
  auto bytes = zip.readIfPresent(part);
  // A marker rather than an error, so that checks for a missing part can compare against it.
  if (!bytes) return "<absent>";
  return std::string(bytes->begin(), bytes->end());
}

TEST(XlsxWriter, OwnReaderReadsBackValuesMergesFormatsAndFormulas) {
  for (const WorkbookCase& c : testing::workbookCases()) {
    SCOPED_TRACE(c.file);
    XlsxWorkbook read = readXlsx(writeXlsx(c.workbook, c.options));
    // Stops the test on a mismatch, because the loop below uses one index for both lists.
    ASSERT_EQ(read.sheets.size(), c.workbook.sheets.size());
    for (std::size_t i = 0; i < read.sheets.size(); ++i) EXPECT_EQ(read.sheets[i].name, c.workbook.sheets[i].name);
    for (const auto& cell : c.cells) {
      SCOPED_TRACE(cell.sheet + "!" + cellRef(cell.row, cell.column));
      const XlsxSheet& sheet = sheetNamed(read, cell.sheet);
      // Cases count rows and columns from 1 and the reader from 0, so B2, held as (2, 2), is read
      // at (1, 1).
      EXPECT_EQ(sheet.text(cell.row - 1, cell.column - 1), cell.text);
      EXPECT_EQ(sheet.format(cell.row - 1, cell.column - 1), cell.format);
      EXPECT_EQ(sheet.formula(cell.row - 1, cell.column - 1), cell.formula);
    }
    // The lists are compared in order, and a sheet whose check names no merges must read back with
    // none.
    for (const auto& expected : c.sheets) EXPECT_EQ(sheetNamed(read, expected.name).merges, expected.merges);
  }
}

TEST(XlsxWriter, PackagePartsCarryLayoutPrintAndPictureSettings) {
  for (const WorkbookCase& c : testing::workbookCases()) {
    SCOPED_TRACE(c.file);
    Bytes xlsx = writeXlsx(c.workbook, c.options);
    for (const auto& check : c.parts) {
      SCOPED_TRACE(check.part + " / " + check.contains);
      std::string text = partText(xlsx, check.part);
      if (check.absent) {
        // Without a text to look for, the part must be missing; with one, the text must not occur
        // in it.
        EXPECT_TRUE(check.contains.empty() ? text == "<absent>" : text.find(check.contains) == std::string::npos);
      } else {
        EXPECT_NE(text.find(check.contains), std::string::npos) << text.substr(0, 3000);
      }
    }
  }
}

TEST(XlsxWriter, SameWorkbookGivesSameBytes) {
  for (ZipMethod method : {ZipMethod::Stored, ZipMethod::Deflated}) {
    auto cases = testing::workbookCases();
    // A second build instead of a second write of the same object, so output that depended on
    // addresses or leftover state would show up as a difference.
    auto again = testing::workbookCases();
    for (std::size_t i = 0; i < cases.size(); ++i)
      EXPECT_EQ(writeXlsx(cases[i].workbook, {true, method}), writeXlsx(again[i].workbook, {true, method})) << cases[i].file;
  }
}

// Written as pieces, sheet by sheet let go, a workbook gives the bytes it
// gives whole, with texts shared across sheets or inline.
TEST(XlsxWriter, WrittenAsPiecesGivesTheSameBytes) {
  auto cases = testing::workbookCases();
  // One text occurs on both sheets, with a different one ahead of it on the second, so the pieces
  // must agree on string indexes across sheets.
  Workbook shared;
  shared.addSheet("앞").set(1, 1, std::string("같은 글"));
  Sheet& back = shared.addSheet("뒤");
  back.set(1, 1, std::string("다른 글"));
  back.set(2, 1, std::string("같은 글"));
  back.pictures.push_back({testing::tinyPng(2, 2, 10, 20, 30), 3, 2, 0, 0, 2 * kEmuPerPixel, 2 * kEmuPerPixel});
  cases.push_back({"shared.xlsx", shared});
  for (bool sharedStrings : {true, false})
    for (auto& c : cases) {
      SCOPED_TRACE(c.file + (sharedStrings ? "" : ", inline"));
      const XlsxWriteOptions options{sharedStrings, ZipMethod::Stored};
      Bytes whole = writeXlsx(c.workbook, options);
      // Writing in pieces consumes its workbook, while c.workbook is needed again for the inline
      // round, hence the copy.
      Workbook used = c.workbook;
      EXPECT_EQ(writeXlsxPieces(std::move(used), options).joined(), whole);
      // Looks into the moved-from workbook on purpose: a sheet still listed there must have given
      // up its rows during writing.
      for (const Sheet& sheet : used.sheets) EXPECT_TRUE(sheet.rows.empty());
    }
}

TEST(XlsxWriter, EveryPartIsStoredOrDeflatedAsAsked) {
  Workbook wb;
  wb.addSheet("A").set(1, 1, std::string("x"));
  // 0 and 8 are the ZIP format's own codes for stored and deflated entries.
  for (auto [method, code] : {std::pair{ZipMethod::Stored, 0}, std::pair{ZipMethod::Deflated, 8}}) {
    Bytes bytes = writeXlsx(wb, {true, method});
    ZipReader zip(bytes);
    for (const auto& e : zip.entries()) EXPECT_EQ(e.method, code) << e.name;
  }
}

TEST(XlsxWriter, RefusesWorkbooksSpreadsheetProgramsWouldReject) {
  struct Case {
    const char* what;
    std::function<void(Workbook&)> spoil;
  };
  // Each entry breaks one thing in a workbook that starts with a single sheet named "sheet". The
  // two merges share cell B2, and the picture without a size has width 0 but height 9.
  const std::vector<Case> cases = {
      {"no sheets", [](Workbook& wb) { wb.sheets.clear(); }},
      {"forbidden character in name", [](Workbook& wb) { wb.sheets[0].name = "a/b"; }},
      {"name longer than 31", [](Workbook& wb) { wb.sheets[0].name = std::string(32, 'x'); }},
      {"names equal but for case", [](Workbook& wb) { wb.addSheet("SHEET"); }},
      {"unknown style", [](Workbook& wb) { wb.sheets[0].set(1, 1, 1.0, 99); }},
      {"not a number", [](Workbook& wb) { wb.sheets[0].set(1, 1, std::nan("")); }},
      {"infinite cached value",
       [](Workbook& wb) {
         wb.sheets[0].set(1, 1, Formula{"1/0", std::numeric_limits<double>::infinity()});
       }},
      {"overlapping merges", [](Workbook& wb) { wb.sheets[0].merge(1, 1, 2, 2), wb.sheets[0].merge(2, 2, 3, 3); }},
      {"link without target",
       [](Workbook& wb) {
         wb.sheets[0].hyperlinks.push_back({1, 1, "", "", ""});
       }},
      {"picture not a PNG",
       [](Workbook& wb) {
         wb.sheets[0].pictures.push_back({Bytes{1, 2, 3}, 1, 1, 0, 0, 9, 9, ""});
       }},
      {"picture without size",
       [](Workbook& wb) {
         wb.sheets[0].pictures.push_back({testing::tinyPng(1, 1, 0, 0, 0), 1, 1, 0, 0, 0, 9, ""});
       }},
      {"active sheet missing", [](Workbook& wb) { wb.activeSheet = 3; }},
  };
  for (const Case& c : cases) {
    Workbook wb;
    wb.addSheet("sheet");
    // Runs outside the expectation, so the spoiled workbook has to be accepted while it is built
    // and refused when it is written.
    c.spoil(wb);
    EXPECT_THROW(writeXlsx(wb), std::invalid_argument) << c.what;
  }
}

TEST(XlsxWriter, StylesAreSharedAndInvalidOnesRefused) {
  StyleRegistry styles;
  Style a;
  a.font.bold = true;
  a.fill.color = "f2f2f2";
  Style b = a;
  // The same colour as "f2f2f2", now in upper case and with its alpha digits, so both spellings
  // must lead to one style id.
  b.fill.color = "FFF2F2F2";
  EXPECT_EQ(styles.add(a), styles.add(b));
  EXPECT_EQ(styles.add(b), styles.add(a));  // repeated lookups of both spellings
  // The default style at id 0, plus one entry shared by a and b.
  EXPECT_EQ(styles.all().size(), 2u);
  for (auto spoil : std::vector<std::function<void(Style&)>>{[](Style& s) { s.font.color = "red"; }, [](Style& s) { s.font.size = 0; },
                                                             [](Style& s) { s.alignment.indent = 251; }, [](Style& s) { s.font.name.clear(); }}) {
    Style bad;
    spoil(bad);
    EXPECT_THROW(styles.add(bad), std::invalid_argument);
    EXPECT_THROW(styles.add(bad), std::invalid_argument);  // a refused style is not remembered
  }
}

}  // namespace
}  // namespace moasem
