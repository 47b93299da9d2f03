/*
 * Describes a workbook model as JSON and has two external programs open the files written from it.
 * modelExpectations only builds data; the caller pairs its result with the file's path in a
 * WrittenWorkbook. checkWithExternalReaders then saves all expectations as one JSON file, runs the
 * openpyxl script on it and converts every workbook to PDF in a single soffice run. Failures are
 * gathered as text and do not stop the run, so one call can report on both readers.
 */
#include "outputs/tests/model_expectations.h"

#include "outputs/tests/scratch_dir.h"
#include "outputs/xlsx/cell_ref.h"

namespace moasem::testing {

Json modelExpectations(const xlsx::Workbook& workbook, const std::filesystem::path& file, const std::vector<CellCheck>& cells) {
  Json cellList = Json::array();
  for (const auto& cell : cells) {
    cellList.push_back({{"sheet", cell.sheet},
                        {"ref", xlsx::cellRef(cell.row, cell.column)},
                        {"value", cell.value},
                        {"type", cell.type},
                        {"format", cell.format},
                        {"formula", cell.formula},
                        {"bold", cell.bold}});
  }
  Json sheets = Json::array();
  for (const auto& s : workbook.sheets) {
    Json merges = Json::array();
    for (const auto& m : s.merges) merges.push_back(xlsx::rangeRef(m));
    Json widths = Json::array();
    for (const auto& [column, width] : s.columnWidths) widths.push_back(Json::array({xlsx::columnName(column), width}));
    // The pane is named by the first cell that scrolls: one frozen row and no frozen column give
    // row 2, column 1. Without a freeze the text is empty.
    std::string freeze = s.freeze.rows || s.freeze.columns ? xlsx::cellRef(s.freeze.rows + 1, s.freeze.columns + 1) : std::string();
    std::string titles;
    if (s.pageSetup.printTitleRows)
      titles = std::to_string(s.pageSetup.printTitleRows->first) + ":" + std::to_string(s.pageSetup.printTitleRows->last);
    sheets.push_back({{"name", s.name},
                      {"merges", merges},
                      {"freeze", freeze},
                      {"widths", widths},
                      {"links", Json::array()},
                      {"tabColor", s.tabColor},
                      {"printTitleRows", titles},
                      {"orientation", s.pageSetup.orientation == xlsx::Orientation::Landscape ? "landscape" : ""}});
  }
  return {{"path", file.string()}, {"cells", cellList}, {"sheets", sheets}};
}

std::string checkWithExternalReaders(const std::filesystem::path& dir, const std::vector<WrittenWorkbook>& files) {
  std::string problems;
  Json all = Json::array();
  for (const auto& f : files) all.push_back(f.expectations);
  auto expectations = dir / "expectations.json";
  {
    std::string text = dumpJson(all);
    std::FILE* out = std::fopen(expectations.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), out);
    // Closing flushes the buffer, so the script started next finds the whole text on disk.
    std::fclose(out);
  }
  auto openpyxl = runCommand("/usr/bin/python3 outputs/tests/check_xlsx_openpyxl.py " + shellQuote(expectations.string()));
  if (openpyxl.status != 0) problems += "openpyxl:\n" + openpyxl.output;

  // A profile of its own keeps this run apart from the user's LibreOffice settings and from an
  // instance that is already open.
  auto profile = dir / "lo-profile";
  auto pdfs = dir / "pdf";
  // timeout ends a hung conversion after 240 seconds, which then counts as a non-zero status.
  std::string command = "timeout 240 /usr/bin/soffice --headless --norestore -env:UserInstallation=file://" + profile.string() +
                        " --convert-to pdf --outdir " + shellQuote(pdfs.string());
  for (const auto& f : files) command += " " + shellQuote(f.file.string());
  auto office = runCommand(command);
  if (office.status != 0) problems += "soffice exit " + std::to_string(office.status) + ":\n" + office.output;
  for (const auto& f : files) {
    auto pdf = pdfs / f.file.filename().replace_extension(".pdf");
    std::error_code ec;
    // The error_code overload reports a missing PDF without throwing, so the remaining files are
    // still looked at. A PDF under 1,000 bytes counts as missing too.
    auto size = std::filesystem::file_size(pdf, ec);
    if (ec || size < 1000) problems += "no PDF for " + f.file.filename().string() + "\n" + office.output;
  }
  return problems;
}

}  // namespace moasem::testing
