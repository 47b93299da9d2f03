#pragma once
// Files the operating system asks the host to open (named on the command
// line by "open with", a file manager or a terminal). The host records them
// as picked, so the page may read them through the picked-file route, and
// pushes them into the page's open queue once the page has loaded.
#include <string>
#include <vector>

namespace moasem {

// The paths among the program's arguments (after the toolkit removed its own
// options): every argument that is not an option, and everything after "--".
// A "file:" URI becomes its path; a relative path is taken from `workingDir`.
// "--serve" takes its port along.
std::vector<std::string> openedFileArguments(const std::vector<std::string>& args, const std::string& workingDir);

// Why a named file cannot be opened ("" when it can): it must exist and be a
// regular file that can be read.
std::string openedFileProblem(const std::string& path);

// The page function body that fetches each path through the picked-file
// route, appends {name, bytes} to `window.__MOASEM_OPEN_QUEUE__` in the given
// order, dispatches "moasem:open-files" on the window, and answers the list
// of "{path}: {reason}" texts of the files it could not read.
std::string openQueueScript(const std::vector<std::string>& paths);

}  // namespace moasem
