#pragma once
#include <functional>

#include "desktop/src/lib/startup.h"

namespace moasem {

// Serves the embedded front end on 127.0.0.1:port (0 picks a free port)
// until the process ends. `onListening` gets the bound port. Returns non-zero
// when the port cannot be opened.
int serveOnLoopback(const StartupTables& tables, int port, const std::function<void(int)>& onListening);

}  // namespace moasem
