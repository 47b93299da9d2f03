#pragma once
// The export package: which documents go in, under which paths, in which
// order, and the ZIP that carries them.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "outputs/package/export_request.h"
#include "outputs/package/package_description.h"
#include "outputs/package/package_zip.h"

namespace moasem {

// Called after each file with the number of files built so far and its path.
// Callers that show progress throttle it themselves (ProgressThrottle).
using ExportProgress = std::function<void(std::size_t built, const std::string& path)>;

// The documents in package order. Kind `final` without a payout gives no
// files. A failure in any document throws and nothing is returned.
std::vector<ExportFile> exportFiles(const ExportRequest& request, ExportKind kind,
                                    const ExportProgress& onProgress = {});

// The counts the export bar describes the package with (kind "all").
PackageCounts packageCounts(const ExportRequest& request);

struct ExportPackage {
  std::string zipName;           // "정산_{season}.zip"
  std::vector<std::string> paths;  // entry names as stored, in order
  Bytes zip;
};

// exportFiles, then buildZip with every entry dated at the making date.
ExportPackage buildExportPackage(const ExportRequest& request, ExportKind kind, const ExportProgress& onProgress = {});

}  // namespace moasem
