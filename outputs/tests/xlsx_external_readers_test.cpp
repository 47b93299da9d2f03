// The written workbooks opened by other programs: openpyxl (values, types,
// formats, merges, panes, widths, links) and LibreOffice (whole-file
// conversion to PDF). Both are Debian packages installed by scripts/setup.sh.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "outputs/tests/scratch_dir.h"
#include "outputs/tests/xlsx_test_cases.h"
#include "outputs/xlsx/cell_ref.h"

namespace moasem {
namespace {

using testing::WorkbookCase;

constexpr const char* kPython = "/usr/bin/python3";
constexpr const char* kSoffice = "/usr/bin/soffice";

// Turns one case into the JSON the Python check is given: the saved path, a flat cell list in
// which each entry names its sheet, and one record per sheet. A key renamed here has to be renamed
// in the script's reading of it too.
Json expectationsFor(const WorkbookCase& c, const std::filesystem::path& file) {
  Json cells = Json::array();
  for (const auto& cell : c.cells) {
    // Cells not flagged for openpyxl are left out of the expectations, so a mismatch there cannot
    // be reported by that check.
    if (!cell.inOpenpyxl) continue;
    cells.push_back({{"sheet", cell.sheet},
                     {"ref", xlsx::cellRef(cell.row, cell.column)},
                     {"value", cell.value},
                     {"type", cell.type},
                     {"format", cell.format},
                     {"formula", cell.formula},
                     {"bold", cell.bold}});
  }
  Json sheets = Json::array();
  for (const auto& s : c.sheets) {
    Json links = Json::array();
    for (const auto& l : s.links) links.push_back({{"ref", l.ref}, {"location", l.location}, {"target", l.target}});
    Json widths = Json::array();
    // Each width is a two-element array, column first, rather than an object with named keys.
    for (const auto& [column, width] : s.widths) widths.push_back(Json::array({column, width}));
    sheets.push_back({{"name", s.name},
                      {"merges", s.merges},
                      {"freeze", s.freeze},
                      {"widths", widths},
                      {"links", links},
                      {"tabColor", s.tabColor},
                      {"printTitleRows", s.printTitleRows},
                      {"orientation", s.orientation}});
  }
  return {{"path", file.string()}, {"cells", cells}, {"sheets", sheets}};
}

class XlsxExternalReaders : public ::testing::Test {
 protected:
  // Runs once before the first test, so both tests read the same saved workbooks. files_ and
  // withPictures_ grow together in this loop, which is what lets index i name the same workbook in
  // both.
  static void SetUpTestSuite() {
    dir_ = new testing::ScratchDir("moasem_xlsx");
    Json all = Json::array();
    for (const WorkbookCase& c : testing::workbookCases()) {
      auto file = dir_->write(c.file, xlsx::writeXlsx(c.workbook, c.options));
      files_.push_back(file);
      bool pictures = false;
      for (const auto& sheet : c.workbook.sheets) pictures = pictures || !sheet.pictures.empty();
      withPictures_.push_back(pictures);
      all.push_back(expectationsFor(c, file));
    }
    // All cases go into one file, so the Python check needs a single argument and a single run.
    dir_->write("expectations.json", dumpJson(all));
  }
  // The members are static and outlive the suite. Without the clears, a repeated run in the same
  // process would append to the old lists and look for files from the deleted directory.
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
    files_.clear();
    withPictures_.clear();
  }
  static testing::ScratchDir* dir_;
  static std::vector<std::filesystem::path> files_;
  static std::vector<bool> withPictures_;
};

testing::ScratchDir* XlsxExternalReaders::dir_ = nullptr;
std::vector<std::filesystem::path> XlsxExternalReaders::files_;
std::vector<bool> XlsxExternalReaders::withPictures_;

// Binary mode keeps the PDF bytes unchanged. A file that cannot be opened gives an empty string,
// which the size check then rejects.
std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(XlsxExternalReaders, OpenpyxlFindsWhatWasWritten) {
  ASSERT_TRUE(std::filesystem::exists(kPython));
  // The script path is relative, so the test must be started from the directory that contains
  // outputs/.
  auto result = testing::runCommand(std::string(kPython) + " outputs/tests/check_xlsx_openpyxl.py " +
                                    testing::shellQuote((dir_->path() / "expectations.json").string()));
  EXPECT_EQ(result.status, 0) << result.output;
}

TEST_F(XlsxExternalReaders, LibreOfficeConvertsEveryWorkbookToPdf) {
  ASSERT_TRUE(std::filesystem::exists(kSoffice));
  // A private profile, so parallel runs and a user's open LibreOffice do not collide.
  auto profile = dir_->path() / "lo-profile";
  auto pdfs = dir_->path() / "pdf";
  // One LibreOffice process converts the whole batch, so the 240 seconds cover all workbooks
  // together; past that, timeout ends it with a nonzero status.
  std::string command = "timeout 240 " + std::string(kSoffice) + " --headless --norestore -env:UserInstallation=file://" + profile.string() +
                        " --convert-to pdf --outdir " + testing::shellQuote(pdfs.string());
  for (const auto& f : files_) command += " " + testing::shellQuote(f.string());
  auto result = testing::runCommand(command);
  EXPECT_EQ(result.status, 0) << result.output;
  for (std::size_t i = 0; i < files_.size(); ++i) {
    // The PDF keeps the workbook's stem: a.xlsx becomes pdf/a.pdf. Case file names must therefore
    // differ in more than their extension.
    auto pdf = pdfs / files_[i].filename().replace_extension(".pdf");
    ASSERT_TRUE(std::filesystem::exists(pdf)) << pdf << "\n" << result.output;
    // Searching the raw bytes works because a PDF image's dictionary stands uncompressed ahead of
    // its stream.
    std::string text = readFile(pdf);
    EXPECT_GT(text.size(), 1000u) << pdf;
    // The pictures made it onto the printed pages.
    if (withPictures_[i]) EXPECT_NE(text.find("/Subtype/Image"), std::string::npos) << pdf;
  }
}

}  // namespace
}  // namespace moasem
