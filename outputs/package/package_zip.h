#pragma once
// The export package as one ZIP: every entry stored (no compression, the
// same bytes on every target) with its name flagged as UTF-8.

#include <set>
#include <string>
#include <vector>

#include "base/services.h"
#include "base/zip_writer.h"

namespace moasem {

struct ExportFile {
  std::string path;
  Bytes data;
};

// A path already used gets " (n)" before its last extension (appended when
// it has none), n = 2, 3, … until free. "Used" ignores case (and Unicode
// normalisation), as the file systems of Windows and macOS do, so that no
// entry overwrites another when the package is unpacked there. A file name
// that Windows reserves for a device (CON, PRN, AUX, NUL, COM1–COM9,
// LPT1–LPT9, with any extension and in any case) gets "_" after its stem:
// "CON.xlsx" is stored as "CON_.xlsx".
class UniquePackagePaths {
 public:
  // The path to store `path` under, given every path claimed before it.
  std::string claim(const std::string& path);

 private:
  std::set<std::string> used_;  // claimed paths, case folded
};

// "CON_.xlsx" for "CON.xlsx"; any other path as it is.
std::string avoidDeviceName(const std::string& path);

std::vector<std::string> uniquePackagePaths(const std::vector<std::string>& paths);

// Entries in the given order under their unique paths, all with `timestamp`.
Bytes buildZip(const std::vector<ExportFile>& files, ZipTimestamp timestamp = {});

// Entries dated at midnight of a making date (YYYY-MM-DD); 1980-01-01 when
// the date is not one a ZIP can hold.
ZipTimestamp zipTimestampOf(std::string_view madeOn);

}  // namespace moasem
