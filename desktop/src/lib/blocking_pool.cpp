#include <thread>

#include "desktop/src/lib/platform_services.h"

namespace moasem {

// Jobs are few (a dialog's file, one transcription), so each gets a thread.
void runOnBlockingThread(std::function<void()> job) { std::thread(std::move(job)).detach(); }

}  // namespace moasem
