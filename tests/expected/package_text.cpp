// moasem-package-text FILE: a ZIP package or a workbook as text a reviewer
// can read in a diff: the package's entries in order, each workbook's sheets
// with their non-empty cells (tab-separated, by row number) and merged
// ranges, CSV entries as their text, other entries by size and CRC-32.
// Reads with the core's own readers, so it shows what the program sees.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "base/services.h"
#include "base/xlsx_reader.h"
#include "base/zip_reader.h"

namespace {

using moasem::Bytes;
using moasem::ByteView;

bool endsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::string hex8(std::uint32_t value) {
  char buffer[9];
  std::snprintf(buffer, sizeof buffer, "%08x", value);
  return buffer;
}

void printWorkbook(ByteView bytes, std::string& out) {
  moasem::XlsxWorkbook book = moasem::readXlsx(bytes);
  for (const auto& sheet : book.sheets) {
    out += "-- sheet " + sheet.name + "\n";
    for (std::size_t r = 0; r < sheet.rows.size(); ++r) {
      const auto& row = sheet.rows[r];
      std::size_t last = row.size();
      while (last > 0 && row[last - 1].empty()) --last;
      if (last == 0) continue;
      out += std::to_string(r + 1);
      for (std::size_t c = 0; c < last; ++c) {
        out += '\t';
        for (char ch : row[c]) out += ch == '\n' ? std::string("\\n") : std::string(1, ch);
      }
      out += '\n';
    }
    for (const auto& range : sheet.merges) out += "merge " + range + "\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: moasem-package-text FILE.zip|FILE.xlsx\n";
    return 2;
  }
  moasem::installPlatformServices();
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "cannot open " << argv[1] << "\n";
    return 2;
  }
  Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string out;
  try {
    moasem::ZipReader zip(bytes);
    if (zip.find("xl/workbook.xml")) {
      printWorkbook(bytes, out);
    } else {
      for (const auto& entry : zip.entries()) {
        Bytes data = zip.read(entry);
        out += "== " + entry.name + "\n";
        if (endsWith(entry.name, ".xlsx")) {
          printWorkbook(data, out);
        } else if (endsWith(entry.name, ".csv")) {
          out.append(data.begin(), data.end());
          if (!data.empty() && data.back() != '\n') out += "\n";
        } else {
          out += "(" + std::to_string(data.size()) + " bytes, crc32 " + hex8(moasem::crc32(data)) + ")\n";
        }
      }
    }
  } catch (const std::exception& e) {
    std::cerr << "unreadable: " << e.what() << "\n";
    return 1;
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}
