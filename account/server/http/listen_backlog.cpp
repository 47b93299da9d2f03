/*
 * Walks descriptors 3 to 1023, picks those that already accept connections and are bound to the
 * given port, and calls listen() on them again, so it has an effect only once the server is
 * listening.
 */
#include "account/server/http/listen_backlog.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace moasem::server {

void widenListenBacklog(int port, int backlog) {
  for (int fd = 3; fd < 1024; ++fd) {
    int listening = 0;
    socklen_t length = sizeof listening;
    if (getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &length) != 0 || !listening) continue;
    sockaddr_storage address{};
    socklen_t size = sizeof address;
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) continue;
    // Ports come in network byte order; other address families give -1.
    int bound = address.ss_family == AF_INET    ? ntohs(reinterpret_cast<sockaddr_in*>(&address)->sin_port)
                : address.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6*>(&address)->sin6_port)
                                                : -1;
    if (bound == port) listen(fd, backlog);  // a second listen() only changes the backlog
  }
}

}  // namespace moasem::server
