// The loopback server under pressure, over real sockets: a server process
// (this test executable started again) with a low descriptor limit or a low
// connection cap, clients that hold connections open without a word, and
// heads over the limits.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "desktop/src/serve/loopback_server.h"
#include "desktop/tests/desktop_test_support.h"

extern char** environ;

namespace moasem {
namespace {

// A process of this executable that finds this variable set becomes the server instead of running
// tests.
constexpr const char* kChildVariable = "MOASEM_TEST_SERVE_CHILD";

// In the server process: "NOFILE,MAX_CONNECTIONS,HEAD_TIMEOUT_MS"; prints the
// port on standard output and serves until killed.
[[noreturn]] void serveAsChild(const char* settings) {
  unsigned long nofile = 0, cap = 0, timeoutMs = 0;
  std::sscanf(settings, "%lu,%lu,%lu", &nofile, &cap, &timeoutMs);
  prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlives the test
  // Zero keeps the inherited limit. Otherwise the soft and hard limits are both lowered, which
  // must happen before the server opens its sockets.
  if (nofile) {
    rlimit limit{nofile, nofile};
    setrlimit(RLIMIT_NOFILE, &limit);
  }
  static testing::TestAssets assets(std::vector<testing::TestAssets::File>{{"/index.html", "<p>start</p>"}});
  static StartupTables tables;
  tables.assets = &assets.table();
  tables.policy = {{"script-src", {"'self'"}}};
  ServeOptions options;
  options.workers = 4;
  options.maxConnections = cap;
  options.headTimeout = std::chrono::milliseconds(timeoutMs);
  // The parent waits for this line to learn the port. Standard output is a pipe here and would be
  // buffered while the server keeps running, hence the flush.
  int status = serveOnLoopback(tables, options, [](int port) {
    std::printf("%d\n", port);
    std::fflush(stdout);
  });
  // Ends the process on the spot, without static destructors and without going back to the
  // initialiser that called this function.
  std::_Exit(status);
}

// Set during static initialisation, so a child turns into the server before the test runner
// starts. In the normal test process the variable is absent and start-up goes on.
const bool kIsChild = [] {
  if (const char* settings = std::getenv(kChildVariable)) serveAsChild(settings);
  return false;
}();

// Owns one server process: the constructor blocks until the port line arrives, and the destructor
// kills and reaps the child. When the start fails port() stays 0, which the tests assert against
// first.
class ServerProcess {
 public:
  ServerProcess(unsigned long nofile, unsigned long cap, unsigned long timeoutMs) {
    int out[2];
    if (pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string setting = std::string(kChildVariable) + "=" + std::to_string(nofile) + "," + std::to_string(cap) + "," + std::to_string(timeoutMs);
    std::vector<char*> env;
    for (char** e = environ; *e; ++e) env.push_back(*e);
    // Points into `setting`, which has to stay unchanged until posix_spawn returns; the new
    // process gets its own copy of the environment.
    env.push_back(setting.data());
    env.push_back(nullptr);
    char self[] = "/proc/self/exe";
    char* argv[] = {self, nullptr};
    if (posix_spawn(&pid_, "/proc/self/exe", &actions, nullptr, argv, env.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    // Closed before reading: while the parent held a write end, a child that died without printing
    // would leave the read below waiting forever.
    close(out[1]);
    std::string line;
    char c;
    while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
    close(out[0]);
    // An empty line, left by a failed spawn or an early exit, converts to 0.
    port_ = std::atoi(line.c_str());
  }
  ~ServerProcess() {
    // Needed after a failed spawn: kill with -1 would signal every process the user may signal.
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  int port() const { return port_; }
  bool running() const {
    int status = 0;
    // With WNOHANG, 0 means that the child exists and has not changed state; an exited child gives
    // its id instead.
    return pid_ > 0 && waitpid(pid_, &status, WNOHANG) == 0;
  }

 private:
  pid_t pid_ = -1;
  int port_ = 0;
};

int connectTo(int port) {
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(std::uint16_t(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return -1;
  }
  // Limits each receive to ten seconds, so a silent server makes a test fail instead of hanging
  // it.
  timeval wait{10, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  return fd;
}

// Sends the bytes and reads the whole answer until the server closes.
std::string talk(int port, const std::string& request) {
  int fd = connectTo(port);
  if (fd < 0) return "no connection";
  std::size_t sent = 0;
  while (sent < request.size()) {
    ssize_t n = send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
    // The server may answer and close before a large request is fully sent. A failed send
    // therefore ends only the sending, and the answer is still read. MSG_NOSIGNAL keeps the broken
    // connection from raising SIGPIPE.
    if (n <= 0) break;
    sent += std::size_t(n);
  }
  std::string answer;
  char buffer[4096];
  while (true) {
    ssize_t n = recv(fd, buffer, sizeof buffer, 0);
    // Zero means the server closed; an error or the timeout also ends the loop, and whatever has
    // arrived is returned.
    if (n <= 0) break;
    answer.append(buffer, std::size_t(n));
  }
  close(fd);
  return answer;
}

// Without a CRLF the whole text comes back, so "no connection" shows up in the failed expectation.
std::string statusLine(const std::string& answer) { return answer.substr(0, answer.find("\r\n")); }

std::string get(int port, const std::string& host = "") {
  return talk(port, "GET / HTTP/1.1\r\nHost: " + (host.empty() ? "127.0.0.1:" + std::to_string(port) : host) + "\r\n\r\n");
}

// Failed connections are left out, so the result may be shorter than `count`. The caller owns the
// descriptors and hands them to release.
std::vector<int> holdIdle(int port, int count) {
  std::vector<int> held;
  for (int i = 0; i < count; ++i)
    if (int fd = connectTo(port); fd >= 0) held.push_back(fd);
  return held;
}

void release(std::vector<int>& held) {
  for (int fd : held) close(fd);
  held.clear();
}

// The head timeout of 60 seconds is far longer than the test, so idle clients are not dropped by
// it while the request below waits for its answer.
TEST(LoopbackServer, AnswersPastItsDescriptorLimit) {
  // A cap far above the limit: accept() itself runs out of descriptors.
  ServerProcess server(48, 1000, 60000);
  ASSERT_GT(server.port(), 0);
  std::vector<int> held = holdIdle(server.port(), 150);
  // All connects can succeed although the server may open only 48 descriptors, because the kernel
  // completes handshakes for connections still waiting to be accepted.
  EXPECT_EQ(held.size(), 150u);
  // Gives the server time to run into its limit before the real request arrives.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(statusLine(get(server.port())), "HTTP/1.1 200 OK");
  EXPECT_TRUE(server.running());
  release(held);
  EXPECT_NE(get(server.port()).find("<p>start</p>"), std::string::npos);
}

TEST(LoopbackServer, AnswersPastItsConnectionCap) {
  // Zero leaves the descriptor limit alone, so 40 silent clients press only against the cap of 8.
  ServerProcess server(0, 8, 60000);
  ASSERT_GT(server.port(), 0);
  std::vector<int> held = holdIdle(server.port(), 40);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  // Repeated, so that one slot that happened to be free cannot explain the result.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(statusLine(get(server.port())), "HTTP/1.1 200 OK");
  EXPECT_TRUE(server.running());
  release(held);
}

TEST(LoopbackServer, RefusesOversizedHeadsAndForeignHostsWithAnAnswer) {
  // Half a second keeps the unfinished-head case quick and well inside the ten-second receive
  // limit of connectTo.
  ServerProcess server(0, 64, 500);
  ASSERT_GT(server.port(), 0);
  // Most cases carry this valid Host, so their status comes from the limit under test and not from
  // the Host check.
  std::string host = "Host: 127.0.0.1:" + std::to_string(server.port()) + "\r\n";
  struct Case {
    std::string request;
    const char* status;
  } cases[] = {
      {"GET /" + std::string(20000, 'a') + " HTTP/1.1\r\n" + host + "\r\n", "HTTP/1.1 414 URI Too Long"},
      {"GET / HTTP/1.1\r\n" + host + "Cookie: " + std::string(30000, 'c') + "\r\n\r\n", "HTTP/1.1 431 Request Header Fields Too Large"},
      // Far more than is read: the answer still arrives instead of a reset.
      {"GET / HTTP/1.1\r\n" + host + "Cookie: " + std::string(400000, 'c') + "\r\n\r\n", "HTTP/1.1 431 Request Header Fields Too Large"},
      {"GET / HTTP/1.1\r\nHost: rebound.example:" + std::to_string(server.port()) + "\r\n\r\n", "HTTP/1.1 421 Misdirected Request"},
      {"GET / HTTP/1.1\r\n\r\n", "HTTP/1.1 400 Bad Request"},
      // Half a head, then nothing: answered when its time is up.
      {"GET / HTTP/1.1\r\n" + host, "HTTP/1.1 408 Request Timeout"},
  };
  // Prints the request's size on failure, as the longest one has over 400000 bytes.
  for (const auto& c : cases) EXPECT_EQ(statusLine(talk(server.port(), c.request)), c.status) << c.request.size();
  // An ordinary request after all the refusals shows that the server still serves, and that
  // localhost is accepted as a Host name.
  std::string page = get(server.port(), "localhost:" + std::to_string(server.port()));
  EXPECT_NE(page.find("Content-Security-Policy: script-src 'self'; frame-ancestors 'none'\r\n"), std::string::npos);
  EXPECT_TRUE(server.running());
}

}  // namespace
}  // namespace moasem
