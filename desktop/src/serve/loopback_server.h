#pragma once
#include <chrono>
#include <cstddef>
#include <functional>

#include "desktop/src/lib/startup.h"
#include "desktop/src/serve/request_head.h"

namespace moasem {

struct ServeOptions {
  int port = 0;             // 0 picks a free port
  std::size_t workers = 8;  // threads answering complete request heads
  // Connections open at once. At the cap, or when the process has no
  // descriptor left, the connection that has waited longest for its head is
  // dropped to let the next one in.
  std::size_t maxConnections = 256;
  std::chrono::milliseconds headTimeout{10000};  // to send the whole head
  HeadLimits limits;
};

// The connection cap that leaves room under the process's descriptor limit.
std::size_t connectionCapWithin(std::size_t wanted);

// Serves the embedded front end on 127.0.0.1 until the process ends.
// `onListening` gets the bound port. Returns non-zero when the port cannot be
// opened or no answering thread can be started; errors of single
// connections, including running out of descriptors, never end it.
int serveOnLoopback(const StartupTables& tables, const ServeOptions& options, const std::function<void(int)>& onListening);

// The same with the default options, the cap fitted to the descriptor limit.
int serveOnLoopback(const StartupTables& tables, int port, const std::function<void(int)>& onListening);

}  // namespace moasem
