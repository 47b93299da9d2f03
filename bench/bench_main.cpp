/*
 * Installs the platform services, then runs the registered benchmarks; unrecognised arguments end
 * it with exit code 1.
 */
#include <benchmark/benchmark.h>

#include "base/services.h"

int main(int argc, char** argv) {
  moasem::installPlatformServices();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
