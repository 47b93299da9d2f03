#pragma once
// A small argument reader: flags with or without a value, then positional
// arguments.
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace moasem::cli {

struct Args {
  std::vector<std::pair<std::string, std::string>> flags;  // in the order given
  std::set<std::string> switches;
  std::vector<std::string> positional;

  std::optional<std::string> value(const std::string& flag) const;
  bool has(const std::string& flag) const { return switches.count(flag) != 0; }
};

// `withValue` lists the flags that take the next argument as their value;
// anything else beginning with "--" is a switch. Throws UsageError on an
// unknown flag or a missing value, and the UserError of checkOptionValues on
// a value that cannot be right.
Args parseArgs(const std::vector<std::string>& argv, const std::set<std::string>& withValue, const std::set<std::string>& switches);

std::vector<std::string> splitList(const std::string& text, char separator = ',');

}  // namespace moasem::cli
