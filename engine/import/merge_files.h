#pragma once
// Reading the chosen files and merging them into one table, one round per file.

#include <vector>

#include "engine/import/import_types.h"

namespace moasem {

// Throws UserError with the message to show: "고른 파일이 없어요", the
// workbook errors, or the column mismatch between files.
MergedImport mergeDonationFiles(const std::vector<DonationFile>& files);
// The same, free to take a single file's text as the merged text instead of
// copying it (a caller that lets go of the files).
MergedImport mergeDonationFiles(std::vector<DonationFile>&& files);

}  // namespace moasem
