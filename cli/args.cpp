/*
 * Turns raw command-line words into an Args by sorting each word into a valued flag, a switch or a
 * positional argument. The command names its accepted flags in two sets, and a dashed word in
 * neither set ends parsing with a UsageError. Values are checked once, after the last word is
 * sorted, so callers receive an Args that has passed checkOptionValues.
 */
#include "cli/args.h"

#include "cli/exit_codes.h"
#include "cli/option_values.h"

namespace moasem::cli {

// Scans to the end instead of stopping at the first match, so the last one given wins: "--rounds 1
// --rounds 2" yields "2".
std::optional<std::string> Args::value(const std::string& flag) const {
  std::optional<std::string> found;
  for (const auto& [k, v] : flags)
    if (k == flag) found = v;
  return found;
}

Args parseArgs(const std::vector<std::string>& argv, const std::set<std::string>& withValue, const std::set<std::string>& switches) {
  Args args;
  for (std::size_t i = 0; i < argv.size(); ++i) {
    const std::string& a = argv[i];
    // A lone "-" counts as positional.
    if (a.size() > 1 && a[0] == '-' && a != "-") {
      if (withValue.count(a)) {
        if (i + 1 >= argv.size()) throw UsageError(a + " 뒤에 값을 넣어 주세요");
        // The next word is taken whatever it looks like, even one starting with a dash.
        args.flags.emplace_back(a, argv[++i]);
      } else if (switches.count(a)) {
        args.switches.insert(a);
      } else {
        throw UsageError(a + ": 모르는 옵션이에요");
      }
    } else {
      args.positional.push_back(a);
    }
  }
  checkOptionValues(args);
  return args;
}

// Empty pieces are dropped, so "1,,2," gives "1" and "2", and an empty text gives an empty list.
std::vector<std::string> splitList(const std::string& text, char separator) {
  std::vector<std::string> out;
  std::string current;
  for (char c : text) {
    if (c == separator) {
      if (!current.empty()) out.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) out.push_back(current);
  return out;
}

}  // namespace moasem::cli
