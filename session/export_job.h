#pragma once
// The export package of a session as a job: one document per step, its ZIP
// bytes handed to a sink as they are written. The worker yields between
// steps and drops the job on a cancel; nothing is kept of a dropped job.

#include <memory>
#include <string>

#include "base/zip_writer.h"
#include "outputs/package/export_files.h"

namespace moasem::session {

class ExportJob {
 public:
  ExportJob(ExportRequest request, ExportKind kind, ZipSink out);
  // Builds the next document; false once the ZIP is complete.
  bool step() { return job_.step(); }
  std::size_t built() const { return job_.built(); }
  const std::string& lastPath() const { return job_.lastPath(); }
  // The answer once complete: {zipName, paths}.
  std::string answerJson() const;

 private:
  ExportPackageJob job_;
};

}  // namespace moasem::session
