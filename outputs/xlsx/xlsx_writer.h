#pragma once
// Turning a Workbook into .xlsx bytes. The same workbook and options always
// give the same bytes (fixed entry order, the workbook's own timestamp, no
// platform-dependent number text).

#include "base/services.h"
#include "base/zip_writer.h"
#include "outputs/xlsx/workbook.h"

namespace moasem::xlsx {

struct XlsxWriteOptions {
  bool sharedStrings = true;  // false: texts inline in each sheet
  // Deflating goes through the installed Compression service; its bytes are
  // only as reproducible as that service. Stored parts are identical everywhere.
  ZipMethod method = ZipMethod::Deflated;
};

// Throws std::invalid_argument for a workbook a spreadsheet program would
// refuse: no sheets, an invalid or repeated sheet name, an unknown style id,
// a picture that is not a PNG, a link with neither or both targets,
// overlapping merges, a number that is not finite.
Bytes writeXlsx(const Workbook& workbook, const XlsxWriteOptions& options = {});

// The same bytes, as the pieces they were made in. The workbook is used up:
// each sheet is let go as soon as its part is written.
BytePieces writeXlsxPieces(Workbook&& workbook, const XlsxWriteOptions& options = {});

}  // namespace moasem::xlsx
