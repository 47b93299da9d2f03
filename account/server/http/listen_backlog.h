#pragma once

namespace moasem::server {

// The HTTP library listens with a backlog of 5, so a burst of new connections
// (hundreds of clients at once) sees dropped handshakes and one-second
// retries. Raises the backlog of this process's listening socket on `port`.
void widenListenBacklog(int port, int backlog = 1024);

}  // namespace moasem::server
