#pragma once
#include <string>
#include <vector>

namespace moasem::cli {

// Each command takes the arguments after its name and returns the exit code.
int runImport(const std::vector<std::string>& args);
int runSettle(const std::vector<std::string>& args);
int runState(const std::vector<std::string>& args);
int runExport(const std::vector<std::string>& args);
int runPage(const std::vector<std::string>& args);
int runCrosscheck(const std::vector<std::string>& args);
int runSettings(const std::vector<std::string>& args);
int runBenchImport(const std::vector<std::string>& args);
int runBenchSettle(const std::vector<std::string>& args);
int runBenchExport(const std::vector<std::string>& args);

}  // namespace moasem::cli
