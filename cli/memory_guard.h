#pragma once
// Running out of memory ends the command with one Korean sentence and its own
// exit code on both targets, never with a crash report.
#include <string>
#include <string_view>

namespace moasem::cli {

// Installs the new-handler that marks the run as out of memory before
// std::bad_alloc unwinds (so files being written are still cleaned up), and
// hands the host the texts it prints when the WASM runtime itself aborts.
void guardMemory();

// Writes the out-of-memory sentence once, however often it is called.
void reportOutOfMemory();

std::string_view outOfMemoryMessage();
// The sentence for a fault of the program itself, with the error's own text.
std::string internalFaultMessage(std::string_view error);

}  // namespace moasem::cli
