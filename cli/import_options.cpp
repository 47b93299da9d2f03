/*
 * Supplies what the commands share for importing: the accepted flags, the import options and the
 * donation files themselves. Options are layered, with the --options file as the base and single
 * flags over it. Files keep the order of the paths given.
 */
#include "cli/import_options.h"

#include "base/text.h"
#include "cli/io.h"
#include "engine/import/import_options_json.h"

namespace moasem::cli {

const std::set<std::string> kImportValueFlags = {"--options", "--platform", "--rounds", "--exclude"};
const std::set<std::string> kImportSwitches = {"--include-unassigned", "--no-representative"};

namespace {

std::string baseName(const std::string& path) {
  auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The length test keeps substr from starting before the name. Case is ignored, so "A.XLSX"
// matches.
bool endsWithXlsx(const std::string& name) {
  if (name.size() < 5) return false;
  return toLower(name.substr(name.size() - 5)) == ".xlsx";
}

}  // namespace

// The file must be applied first, because it replaces the whole object and would wipe out flags
// set earlier.
ImportOptions importOptionsFromArgs(const Args& args) {
  ImportOptions o;
  if (auto path = args.value("--options")) {
    Bytes b = readFileBytes(*path);
    o = importOptionsFromText(std::string(b.begin(), b.end()));
  }
  if (auto p = args.value("--platform")) o.platform = *p;
  if (args.has("--include-unassigned")) o.includeUnassigned = true;
  if (args.has("--no-representative")) o.includeRepresentative = false;
  // Replaces the list from the options file instead of adding to it; "1,2" becomes two rounds.
  if (auto r = args.value("--rounds")) o.rounds = splitList(*r);
  if (auto e = args.value("--exclude")) o.exclude = splitList(*e);
  return o;
}

std::vector<DonationFile> readDonationFiles(const std::vector<std::string>& paths) {
  std::vector<DonationFile> files;
  for (const auto& path : paths) {
    DonationFile f;
    f.name = baseName(path);
    Bytes bytes = readFileBytes(path);
    // Just one of bytes and text is filled, chosen by the name's ending and not by the content.
    if (endsWithXlsx(f.name)) f.bytes = std::move(bytes);
    else f.text = decodeDonationText(bytes);
    files.push_back(std::move(f));
  }
  return files;
}

}  // namespace moasem::cli
