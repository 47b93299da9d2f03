// moasem bench-import: times the import stages on the files given, so the
// native and WASM builds can be compared on the same input.
#include <algorithm>
#include <chrono>

#include "base/json.h"
#include "base/text.h"
#include "cli/commands.h"
#include "cli/import_options.h"
#include "cli/io.h"
#include "cli/timing.h"
#include "engine/import/compute_import.h"
#include "engine/import/merge_files.h"

namespace moasem::cli {
int runBenchImport(const std::vector<std::string>& argv) {
  Args args = parseArgs(argv, {"--repeat"}, {});
  int repeat = std::max(1, std::stoi(args.value("--repeat").value_or("5")));
  std::vector<Bytes> raw;
  for (const auto& path : args.positional) raw.push_back(readFileBytes(path));

  std::vector<double> decode, merge, compute, recompute;
  std::int64_t rows = 0;
  for (int i = 0; i < repeat; ++i) {
    auto t0 = Clock::now();
    std::vector<DonationFile> files;
    for (std::size_t f = 0; f < raw.size(); ++f) {
      DonationFile file;
      file.name = args.positional[f].substr(args.positional[f].find_last_of('/') + 1);
      file.text = decodeDonationText(raw[f]);
      files.push_back(std::move(file));
    }
    decode.push_back(millisSince(t0));
    auto t1 = Clock::now();
    MergedImport merged = mergeDonationFiles(files);
    merge.push_back(millisSince(t1));
    ImportOptions options;
    options.representatives = merged.representatives;
    auto t2 = Clock::now();
    {
      // Let go before the recompute: one result at a time, as a run holds it.
      ImportResult result = computeImport(merged.text, options);
      compute.push_back(millisSince(t2));
      rows = result.rowCount;
    }
    options.includeUnassigned = true;
    auto t3 = Clock::now();
    ImportResult again = computeImport(merged.text, options);
    recompute.push_back(millisSince(t3));
  }
  Json out = Json::object();
  out["rows"] = rows;
  out["decodeMs"] = median(decode);
  out["mergeMs"] = median(merge);
  out["computeMs"] = median(compute);
  out["recomputeMs"] = median(recompute);
  out["totalMs"] = median(decode) + median(merge) + median(compute);
  writeStdout(dumpJson(out) + "\n");
  return 0;
}

}  // namespace moasem::cli
