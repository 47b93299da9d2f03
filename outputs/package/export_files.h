#pragma once
// The export package: which documents go in, under which paths, in which
// order, and the ZIP that carries them.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "outputs/package/export_request.h"
#include "outputs/package/package_description.h"
#include "outputs/package/package_zip.h"

namespace moasem {

// Called after each file with the number of files built so far and its path.
// Callers that show progress throttle it themselves (ProgressThrottle).
using ExportProgress = std::function<void(std::size_t built, const std::string& path)>;

// The requests below are taken by value: moved in, the import's rows and
// summary are let go as soon as the last document that reads them is built.

// The documents in package order. Kind `final` without a payout gives no
// files. A failure in any document throws and nothing is returned.
std::vector<ExportFile> exportFiles(ExportRequest request, ExportKind kind, const ExportProgress& onProgress = {});

// The counts the export bar describes the package with (kind "all").
PackageCounts packageCounts(const ExportRequest& request);
// The same from the import and the settlement (null while the payout is off).
PackageCounts packageCounts(const ImportResult& computed, const SettlementResult* payout);

struct ExportListing {
  std::string zipName;             // "정산_{season}.zip"
  std::vector<std::string> paths;  // entry names as stored, in order
};

// The ZIP of exportFiles (as buildZip makes it, every entry dated at the
// making date) written to `out` as each document is built, which is then let
// go; only the round ledger, built early so the rows can go, waits for its
// place. The progress callback comes after each document is in the ZIP. A
// failure throws part-way, with part of the ZIP written.
ExportListing writeExportPackage(ExportRequest request, ExportKind kind, const ZipSink& out, const ExportProgress& onProgress = {});

// The same package as a job that builds one document per step, for a caller
// that must stay responsive between documents (the page's worker checks for
// a cancel there). Dropping the job part-way stops the work; the ZIP written
// so far is incomplete and must be thrown away.
class ExportPackageJob {
 public:
  ExportPackageJob(ExportRequest request, ExportKind kind, ZipSink out);
  ~ExportPackageJob();
  ExportPackageJob(const ExportPackageJob&) = delete;
  ExportPackageJob& operator=(const ExportPackageJob&) = delete;

  // Builds the next document into the ZIP; false once the ZIP is complete
  // (its directory written). Throws as the package does.
  bool step();
  std::size_t built() const;
  // The path of the last document built, before it was made unique.
  const std::string& lastPath() const;
  const ExportListing& listing() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

struct ExportPackage {
  std::string zipName;
  std::vector<std::string> paths;
  Bytes zip;
};

// The same ZIP in memory.
ExportPackage buildExportPackage(ExportRequest request, ExportKind kind, const ExportProgress& onProgress = {});

}  // namespace moasem
