#include "cli/memory_guard.h"

#include <cstdlib>
#include <exception>
#include <new>

#include "cli/exit_codes.h"
#include "cli/io.h"

namespace moasem::cli {
namespace {

constexpr std::string_view kOutOfMemory =
    "파일이 너무 커서 이 기기에서 다 읽지 못했어요. 파일을 회차별로 나눠서 넣거나 메모리가 넉넉한 기기에서 "
    "다시 해 주세요";
constexpr std::string_view kInternalFault = "모아셈 내부 오류예요. 넣은 파일에는 문제가 없을 수 있어요. 이 문장과 함께 알려 주세요.";

// Memory held back from the start and given up at the first failed
// allocation, so that unwinding (destructors that allocate, the sentence
// itself) still has room once std::bad_alloc is on its way.
// Smaller in WASM, whose whole heap is at most 2 GB.
#ifdef __EMSCRIPTEN__
constexpr std::size_t kReserveBytes = std::size_t{8} << 20;
#else
constexpr std::size_t kReserveBytes = std::size_t{32} << 20;
#endif
void* g_reserve = nullptr;
bool g_outOfMemory = false;
bool g_reported = false;

void outOfMemory() {
  g_outOfMemory = true;
  hostNoteOutOfMemory();
  std::free(g_reserve);
  g_reserve = nullptr;
  throw std::bad_alloc();
}

// An exception escaping where none may (a destructor allocating after memory
// ran out, for one) still ends with one sentence and the run's exit code.
[[noreturn]] void terminated() {
  if (g_outOfMemory) {
    reportOutOfMemory();
    std::_Exit(kExitOutOfMemory);
  }
  writeStderr(internalFaultMessage("std::terminate"));
  writeStderr("\n");
  std::_Exit(kExitInternalFault);
}

}  // namespace

void guardMemory() {
  g_reserve = std::malloc(kReserveBytes);
  std::set_new_handler(outOfMemory);
  std::set_terminate(terminated);
  hostSetFailureTexts(kOutOfMemory, kInternalFault);
}

void reportOutOfMemory() {
  if (g_reported) return;
  g_reported = true;
  writeStderr(kOutOfMemory);
  writeStderr("\n");
}

std::string_view outOfMemoryMessage() { return kOutOfMemory; }

std::string internalFaultMessage(std::string_view error) { return std::string(kInternalFault) + " 원래 오류: " + std::string(error); }

}  // namespace moasem::cli
