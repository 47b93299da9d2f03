// Donation text bytes → decoding → CSV table, and the writer's promise that
// the reader reads its output back cell for cell.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "base/csv.h"
#include "base/services.h"
#include "base/text.h"

namespace {

void checkRoundTrip(const moasem::CsvTable& table, const moasem::CsvWriteOptions& write, const moasem::CsvReadOptions& read) {
  if (moasem::parseCsv(moasem::writeCsv(table, write), read) != table) {
    std::fprintf(stderr, "CSV round trip changed the table\n");
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  moasem::installPlatformServices();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const moasem::ByteView bytes(data, size);
  const std::string text = moasem::decodeDonationText(bytes);
  if (!moasem::isValidUtf8(text)) {
    std::fprintf(stderr, "decoded text is not UTF-8\n");
    std::abort();
  }

  moasem::CsvReadOptions read;
  read.skipEmptyLines = size % 2 == 0;
  read.trimCells = size % 3 == 0;
  const moasem::CsvTable table = moasem::parseCsv(text, read);
  for (const auto& row : table)
    if (row.empty()) std::abort();  // the reader never yields a row without cells

  checkRoundTrip(table, {}, {});
  moasem::CsvWriteOptions crlf;
  crlf.lineEnd = "\r\n";
  crlf.byteOrderMark = true;
  checkRoundTrip(table, crlf, {});

  // The raw bytes as text too: the reader takes any bytes.
  const std::string_view raw(reinterpret_cast<const char*>(data), size);
  const char delimiter = size > 0 ? static_cast<char>(data[0] % 2 ? '\t' : ';') : ',';
  moasem::CsvWriteOptions other;
  other.delimiter = delimiter;
  moasem::CsvReadOptions otherRead;
  otherRead.delimiter = delimiter;
  checkRoundTrip(moasem::parseCsv(raw), other, otherRead);
  return 0;
}
