#include "desktop/src/serve/loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "desktop/src/serve/http_response.h"

namespace moasem {
namespace {
constexpr std::size_t kMaxRequestHead = 16 * 1024;

void answerConnection(int fd, const StartupTables& tables) {
  timeval timeout{5, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  std::string head;
  char buffer[4096];
  while (head.find("\r\n\r\n") == std::string::npos && head.size() < kMaxRequestHead) {
    ssize_t n = recv(fd, buffer, sizeof buffer, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    head.append(buffer, std::size_t(n));
  }
  if (!head.empty()) {
    std::string response;
    try {
      response = httpResponseFor(*tables.assets, tables.policy, head);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "moasem-desktop: %s\n", e.what());
      response = "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    }
    std::size_t sent = 0;
    while (sent < response.size()) {
      ssize_t n = send(fd, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      sent += std::size_t(n);
    }
  }
  close(fd);
}
}  // namespace

int serveOnLoopback(const StartupTables& tables, int port, const std::function<void(int)>& onListening) {
  int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listener < 0) return 1;
  int yes = 1;
  setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(std::uint16_t(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener, 64) != 0) {
    std::fprintf(stderr, "moasem-desktop: cannot listen on 127.0.0.1:%d: %s\n", port, std::strerror(errno));
    close(listener);
    return 1;
  }
  socklen_t length = sizeof address;
  getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
  onListening(ntohs(address.sin_port));
  while (true) {
    int client = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      std::fprintf(stderr, "moasem-desktop: accept failed: %s\n", std::strerror(errno));
      close(listener);
      return 1;
    }
    // A browser may open a connection and send nothing for a while; one
    // thread per connection keeps that from stalling the others.
    std::thread(answerConnection, client, std::cref(tables)).detach();
  }
}

}  // namespace moasem
