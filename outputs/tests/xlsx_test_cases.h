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
  std::string text;        // as readXlsx gives it
  Json value;              // as openpyxl gives it (cached value for formulas); null = empty
  std::string type = "s";  // openpyxl data_type: s, n, b, f
  std::string format{};    // number format code; empty = General
  std::string formula{};   // without "="
  bool bold = false;
  bool inOpenpyxl = true;  // openpyxl leaves _xHHHH_ escapes of inline texts undecoded
};

// Expected cells in the forms the workbook tests use most: a text, and a
// number with its format (a formula's cached value when `formula` is given).
inline CellCheck textCell(std::string sheet, std::uint32_t row, std::uint32_t column, std::string text, bool bold = false) {
  CellCheck c{std::move(sheet), row, column, text, Json(text)};
  c.bold = bold;
  return c;
}

inline CellCheck numberCell(std::string sheet, std::uint32_t row, std::uint32_t column, std::int64_t value, std::string format,
                            std::string formula = {}, bool bold = false) {
  CellCheck c{std::move(sheet), row, column, std::to_string(value), Json(value), "n", std::move(format)};
  if (!formula.empty()) {
    c.type = "f";
    c.formula = std::move(formula);
  }
  c.bold = bold;
  return c;
}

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
