/*
 * Builds a minimal .xlsx archive in memory. makeWorkbook writes one worksheet part per Sheet and,
 * in the same loop, collects the workbook and relationship entries that point to it; these two
 * parts are added once the loop has filled them, and finish then returns the bytes. The order of
 * the vector is the sheet order in the workbook.
 */
#pragma once
// Small .xlsx workbooks for the import tests: every cell an inline string,
// except cells that read as whole numbers, which are written as numbers.

#include <string>
#include <vector>

#include "base/services.h"
#include "base/zip_writer.h"

namespace moasem::import_test {

// Rows may differ in length or be empty, and an empty string leaves its cell out of the worksheet.
struct Sheet {
  std::string name;
  std::vector<std::vector<std::string>> rows;
};

inline std::string columnName(std::size_t i) {
  std::string name;
  // Letters have no zero digit, hence the n - 1 in both the remainder and the division. Index 25
  // gives Z; index 26 starts with n = 27, adds A for 26 % 26 = 0, continues with n = 1 and puts
  // another A in front, giving AA.
  for (std::size_t n = i + 1; n > 0; n = (n - 1) / 26) name.insert(name.begin(), static_cast<char>('A' + (n - 1) % 26));
  return name;
}

// Each input character is looked at once, so the & of an added entity is not escaped again. UTF-8
// bytes pass through unchanged.
inline std::string xmlEscape(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else if (c == '"') out += "&quot;";
    else out.push_back(c);
  }
  return out;
}

inline bool isWholeNumber(const std::string& s) {
  // Twelve characters, sign included, stay far below 2^53, so a reader that holds numbers as
  // doubles keeps them exact.
  if (s.empty() || s.size() > 12) return false;
  for (std::size_t i = 0; i < s.size(); ++i)
    if (!(s[i] >= '0' && s[i] <= '9') && !(i == 0 && s[i] == '-' && s.size() > 1)) return false;
  return true;
}

inline Bytes makeWorkbook(const std::vector<Sheet>& sheets) {
  const std::string main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
  const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
  const std::string pkg = "http://schemas.openxmlformats.org/package/2006/relationships";
  ZipWriter zip;
  zip.add("[Content_Types].xml", std::string("<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"));
  zip.add("_rels/.rels", "<Relationships xmlns=\"" + pkg + "\"><Relationship Id=\"rId1\" Type=\"" + rel +
                             "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>");
  std::string workbook = "<workbook xmlns=\"" + main + "\" xmlns:r=\"" + rel + "\"><sheets>";
  std::string rels = "<Relationships xmlns=\"" + pkg + "\">";
  for (std::size_t s = 0; s < sheets.size(); ++s) {
    // This one number ties the sheet's r:id to its relationship and to its part name; if they
    // drift apart, a reader finds the wrong sheet or none.
    std::string n = std::to_string(s + 1);
    workbook += "<sheet name=\"" + xmlEscape(sheets[s].name) + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
    rels += "<Relationship Id=\"rId" + n + "\" Type=\"" + rel + "/worksheet\" Target=\"worksheets/sheet" + n + ".xml\"/>";
    std::string data = "<worksheet xmlns=\"" + main + "\"><sheetData>";
    for (std::size_t r = 0; r < sheets[s].rows.size(); ++r) {
      std::string rn = std::to_string(r + 1);
      data += "<row r=\"" + rn + "\">";
      for (std::size_t c = 0; c < sheets[s].rows[r].size(); ++c) {
        const std::string& v = sheets[s].rows[r][c];
        // A skipped cell leaves a gap that the cell reference alone reveals, which is why each
        // written cell carries its column and row.
        if (v.empty()) continue;
        std::string ref = columnName(c) + rn;
        if (isWholeNumber(v)) data += "<c r=\"" + ref + "\"><v>" + v + "</v></c>";
        else data += "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t>" + xmlEscape(v) + "</t></is></c>";
      }
      data += "</row>";
    }
    data += "</sheetData></worksheet>";
    zip.add("xl/worksheets/sheet" + n + ".xml", data, ZipMethod::Deflated);
  }
  workbook += "</sheets></workbook>";
  rels += "</Relationships>";
  zip.add("xl/workbook.xml", workbook);
  zip.add("xl/_rels/workbook.xml.rels", rels);
  return zip.finish();
}

}  // namespace moasem::import_test
