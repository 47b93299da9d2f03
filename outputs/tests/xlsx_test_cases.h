#pragma once
// Small workbooks, each exercising a group of writer features, with what a
// reader must find in them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/json.h"
#include "outputs/xlsx/xlsx_writer.h"

namespace moasem::testing {

struct CellCheck {
  std::string sheet;
  std::uint32_t row, column;
  std::string text;         // as readXlsx gives it
  Json value;               // as openpyxl gives it (cached value for formulas); null = empty
  std::string type = "s";   // openpyxl data_type: s, n, b, f
  std::string format{};     // number format code; empty = General
  std::string formula{};    // without "="
  bool bold = false;
  bool inOpenpyxl = true;  // openpyxl leaves _xHHHH_ escapes of inline texts undecoded
};

struct SheetCheck {
  std::string name{};
  std::vector<std::string> merges{};
  std::string freeze{};  // openpyxl freeze_panes ("A6"), empty = none
  std::vector<std::pair<std::string, double>> widths{};
  struct Link {
    std::string ref, location, target;
  };
  std::vector<Link> links{};
  std::string tabColor{};
  std::string printTitleRows{};  // "5:5"
  std::string orientation{};     // "portrait" / "landscape"
};

// A text the named package part must hold (or, with absent, must not exist).
struct PartCheck {
  std::string part;
  std::string contains;
  bool absent = false;
};

struct WorkbookCase {
  std::string file;
  xlsx::Workbook workbook;
  xlsx::XlsxWriteOptions options;
  std::vector<CellCheck> cells;
  std::vector<SheetCheck> sheets;
  std::vector<PartCheck> parts;
};

std::vector<WorkbookCase> workbookCases();

}  // namespace moasem::testing
