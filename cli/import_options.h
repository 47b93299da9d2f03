#pragma once
#include <string>
#include <vector>

#include "cli/args.h"
#include "engine/import/import_types.h"

namespace moasem::cli {

// The import flags every command that reads donation files accepts.
extern const std::set<std::string> kImportValueFlags;
extern const std::set<std::string> kImportSwitches;

// ImportOptions from --options (a whole ImportOptions JSON object, read
// tolerantly by importOptionsFromText) with the flags applied over it.
ImportOptions importOptionsFromArgs(const Args& args);

// Reads the files as the application would: each a DonationFile named by its
// file name without folders; .xlsx as bytes, everything else decoded.
std::vector<DonationFile> readDonationFiles(const std::vector<std::string>& paths);

}  // namespace moasem::cli
