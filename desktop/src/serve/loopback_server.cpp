/*
 * Runs a small HTTP server on the loopback address with one polling thread and a pool of answering
 * threads. The polling thread accepts connections and collects heads without blocking; a complete
 * or refused head becomes a job, and a worker sends the answer and closes the socket. A descriptor
 * thus belongs first to `pending_`, then to the queue, then to one worker. Only `jobs_` needs the
 * mutex, `answering_` is atomic, and the pending list and back-off state are touched by the
 * polling thread alone. Workers write to a pipe to wake the poll when they finish.
 */
#include "desktop/src/serve/loopback_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "desktop/src/serve/http_response.h"

namespace moasem {
namespace {
using Clock = std::chrono::steady_clock;

// Descriptors kept free for everything that is not a connection.
constexpr std::size_t kSpareDescriptors = 16;

#ifdef MSG_NOSIGNAL
constexpr int kSendFlags = MSG_NOSIGNAL;
#else
constexpr int kSendFlags = 0;  // macOS: SO_NOSIGPIPE on the socket instead
#endif

// Close-on-exec and non-blocking, set portably (no accept4 or SOCK_* flags on
// macOS).
void prepareSocket(int fd) {
  fcntl(fd, F_SETFD, fcntl(fd, F_GETFD) | FD_CLOEXEC);
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
#ifdef SO_NOSIGPIPE
  int yes = 1;
  setsockopt(fd, SOL_SOCKET, SO_NOSIGPIPE, &yes, sizeof yes);
#endif
}

// A connection whose head has been read (or refused), waiting for a worker.
struct Job {
  int fd = -1;
  std::string head;  // the complete head, or empty with `status`
  int status = 0;
};

// A connection still sending its head.
struct Pending {
  int fd = -1;
  std::string received;
  Clock::time_point since;
};

// send may take only part of the bytes, so the rest is offered again. An error or an expired send
// timeout ends it silently; the caller still closes the socket.
void sendAll(int fd, const std::string& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, kSendFlags);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    sent += std::size_t(n);
  }
}

// Closes after the answer has been sent without resetting it: a client still
// sending (an oversized head) would otherwise get a reset that can destroy the
// answer before it reads it. What it sends meanwhile is read and dropped, for
// a second at most.
void closeGently(int fd) {
  // Ends only our sending side: the client sees the end of the answer while we can still read from
  // it.
  shutdown(fd, SHUT_WR);
  // A recv that waits 200 ms in vain fails and ends the loop, so a silent client holds the worker
  // only that long.
  timeval wait{0, 200 * 1000};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  char sink[4096];
  auto until = Clock::now() + std::chrono::seconds(1);
  while (Clock::now() < until) {
    ssize_t n = recv(fd, sink, sizeof sink, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
  }
  close(fd);
}

class Server {
 public:
  Server(const StartupTables& tables, const ServeOptions& options, int port) : tables_(tables), options_(options), port_(port) {}

  // Starts the workers; false when not one could be started.
  bool startWorkers() {
    // At least one thread is tried even when `workers` is 0. A later failure keeps the threads
    // already running.
    for (std::size_t i = 0; i < std::max<std::size_t>(1, options_.workers); ++i) {
      try {
        std::thread(&Server::work, this).detach();
        ++workers_;
      } catch (const std::system_error& e) {
        std::fprintf(stderr, "moasem-desktop: cannot start an answering thread: %s\n", e.what());
        break;
      }
    }
    return workers_ > 0;
  }

  int run(int listener) {
    int wake[2];
    if (pipe(wake) != 0) return 1;
    for (int fd : wake) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    wakeWrite_ = wake[1];
    std::vector<pollfd> polled;
    while (true) {
      Clock::time_point now = Clock::now();
      // At the cap the listener stays watched while some connection is still pending, since that
      // one can be dropped. With a cap of 256, 200 being answered and 56 pending still accept; 256
      // being answered do not.
      bool roomForMore = pending_.size() + answering_.load() < options_.maxConnections || !pending_.empty();
      bool listen = roomForMore && now >= resumeAccepting_;
      polled.clear();
      // Slot 0 is the pipe, slot 1 the listener and slot i + 2 belongs to `pending_[i]`; readHeads
      // relies on this. poll ignores a descriptor of -1, which keeps the slots fixed while
      // accepting is paused.
      polled.push_back({wake[0], POLLIN, 0});
      polled.push_back({listen ? listener : -1, POLLIN, 0});
      for (const Pending& p : pending_) polled.push_back({p.fd, POLLIN, 0});
      // Sleeps until the nearest head deadline or the end of the back-off, for a second at most.
      int waitMs = 1000;
      for (const Pending& p : pending_) waitMs = std::min(waitMs, millisecondsUntil(p.since + options_.headTimeout, now));
      if (!listen && roomForMore) waitMs = std::min(waitMs, millisecondsUntil(resumeAccepting_, now));
      if (poll(polled.data(), polled.size(), std::max(waitMs, 0)) < 0 && errno != EINTR) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        continue;
      }
      if (polled[0].revents) {
        char drain[64];
        while (read(wake[0], drain, sizeof drain) > 0) {
        }
      }
      // Must come before the two steps below: they change `pending_`, and its indexes match
      // `polled` only until then. A head that arrived just before its deadline is also read before
      // it could be dropped.
      readHeads(polled);
      dropLateHeads(Clock::now());
      if (listen && (polled[1].revents & POLLIN)) {
        if (!acceptWaiting(listener)) return 1;
      }
    }
  }

 private:
  static int millisecondsUntil(Clock::time_point when, Clock::time_point now) {
    // The cast cuts off fractions, so one is added: 2.7 ms gives 3. Without it a remainder below 1
    // ms would give 0 and the loop would spin. A moment 5 ms past gives -4, clamped to 0.
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(when - now).count();
    return int(std::clamp<long long>(ms + 1, 0, 1000));
  }

  // Reads what each connection has sent; complete or refused heads go to the
  // workers, closed connections are dropped.
  void readHeads(const std::vector<pollfd>& polled) {
    std::vector<Pending> still;
    still.reserve(pending_.size());
    for (std::size_t i = 0; i < pending_.size(); ++i) {
      Pending& p = pending_[i];
      // Hang-ups and errors are reported here too, so recv gets to see them.
      if (!polled[i + 2].revents) {
        still.push_back(std::move(p));
        continue;
      }
      bool open = true;
      char buffer[4096];
      while (true) {
        ssize_t n = recv(p.fd, buffer, sizeof buffer, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        if (n <= 0) {
          open = false;
          break;
        }
        p.received.append(buffer, std::size_t(n));
        // Checked after each piece, so the buffer stops growing at most one piece past the limits
        // however fast the client sends.
        if (headLength(p.received) || oversizedHeadStatus(p.received, options_.limits)) break;
      }
      // Tested before `open`: a client that sent its whole head and then closed its sending side
      // still gets an answer.
      if (std::size_t length = headLength(p.received)) {
        // Anything after the blank line is cut off, because readRequestHead refuses a text that
        // goes on after it.
        p.received.resize(length);
        hand({p.fd, std::move(p.received), 0});
      } else if (int status = oversizedHeadStatus(p.received, options_.limits)) {
        hand({p.fd, {}, status});
      } else if (!open) {
        close(p.fd);
      } else {
        still.push_back(std::move(p));
      }
    }
    pending_ = std::move(still);
  }

  void dropLateHeads(Clock::time_point now) {
    auto late = [&](const Pending& p) { return now - p.since >= options_.headTimeout; };
    for (Pending& p : pending_) {
      if (!late(p)) continue;
      if (p.received.empty()) close(p.fd);  // never said anything: nothing to answer
      else hand({p.fd, {}, 408});
      // The descriptor is now closed or owned by a worker; -1 marks the entry for the erase below.
      p.fd = -1;
    }
    pending_.erase(std::remove_if(pending_.begin(), pending_.end(), [](const Pending& p) { return p.fd < 0; }), pending_.end());
  }

  // Closes the connection that has waited longest for its head, to make room.
  bool dropOldestPending() {
    // Connections already handed to a worker are not in this list and are never dropped for room.
    if (pending_.empty()) return false;
    auto oldest = std::min_element(pending_.begin(), pending_.end(), [](const Pending& a, const Pending& b) { return a.since < b.since; });
    close(oldest->fd);
    pending_.erase(oldest);
    return true;
  }

  // Accepts what is waiting. Running out of descriptors or kernel memory
  // backs off (sooner when an idle connection could be dropped instead) and
  // carries on; only a broken listener ends the server.
  bool acceptWaiting(int listener) {
    // The bound returns control to the loop, so a flood of new connections cannot keep pending
    // heads from being read.
    for (int i = 0; i < 64; ++i) {
      if (pending_.size() + answering_.load() >= options_.maxConnections && !dropOldestPending()) return true;
      int client = accept(listener, nullptr, nullptr);
      if (client >= 0) {
        prepareSocket(client);
        backoff_ = std::chrono::milliseconds(0);
        // The clock starts at the accept and is not restarted by later bytes, so the timeout
        // covers the whole head.
        pending_.push_back({client, {}, Clock::now()});
        continue;
      }
      // Saved at once, since later calls may overwrite errno.
      int error = errno;
      if (error == EAGAIN || error == EWOULDBLOCK) return true;
      // These concern a single connection or an interrupted call, so the next one is tried.
      if (error == EINTR || error == ECONNABORTED || error == EPROTO) continue;
      if (error == EBADF || error == ENOTSOCK || error == EINVAL || error == EFAULT) {
        std::fprintf(stderr, "moasem-desktop: the listening socket failed: %s\n", std::strerror(error));
        return false;
      }
      // Said once in a while, not once per refused connection.
      if (!complained_ || Clock::now() - lastComplaint_ >= std::chrono::seconds(10)) {
        complained_ = true;
        std::fprintf(stderr, "moasem-desktop: cannot accept a connection (%s); waiting and carrying on\n", std::strerror(error));
        lastComplaint_ = Clock::now();
      }
      bool dropped = (error == EMFILE || error == ENFILE) && dropOldestPending();
      // Doubles from 10 ms (10, 20, 40 and so on) up to one second; the lower clamp lifts the
      // initial 0. A successful accept resets it.
      backoff_ = dropped ? std::chrono::milliseconds(10) : std::clamp(backoff_ * 2, std::chrono::milliseconds(10), std::chrono::milliseconds(1000));
      // run() leaves the listener out of the poll until then; the client still waiting would
      // otherwise make poll return at once, over and over.
      resumeAccepting_ = Clock::now() + backoff_;
      return true;
    }
    return true;
  }

  void hand(Job job) {
    // Counted before the job is visible: a quick worker could otherwise decrement first and wrap
    // the unsigned count.
    ++answering_;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      jobs_.push_back(std::move(job));
    }
    ready_.notify_one();
  }

  void work() {
    while (true) {
      Job job;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        // The condition covers spurious wake-ups and jobs queued while no worker was waiting.
        ready_.wait(lock, [this] { return !jobs_.empty(); });
        job = std::move(jobs_.front());
        jobs_.pop_front();
      }
      // Runs without the lock, so a slow client holds up one worker and not the queue.
      answer(job);
      // Lowered only after the socket is closed, so the cap counts open connections. The loop is
      // then woken, as it may have stopped listening for lack of room.
      --answering_;
      char one = 1;
      // The pipe does not block; when it is full, a wake-up is already due.
      if (write(wakeWrite_, &one, 1) < 0) {
        // The loop wakes within a second anyway.
      }
    }
  }

  void answer(const Job& job) {
    // Back to blocking mode: otherwise sendAll would give up as soon as the send buffer filled,
    // cutting a large answer short.
    fcntl(job.fd, F_SETFL, fcntl(job.fd, F_GETFL) & ~O_NONBLOCK);
    timeval wait{10, 0};
    setsockopt(job.fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
    std::string response;
    try {
      // The answer is built completely before anything is sent, so after an exception a 500 can
      // still take its place.
      response = job.status ? refusalResponse(job.status) : httpResponseFor(*tables_.assets, tables_.policy, job.head, port_);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "moasem-desktop: %s\n", e.what());
      response = refusalResponse(500);
    }
    sendAll(job.fd, response);
    closeGently(job.fd);
  }

  // Only a reference: the caller's tables must outlive the detached workers.
  const StartupTables& tables_;
  ServeOptions options_;
  int port_;
  std::size_t workers_ = 0;
  // Set by run() before it hands out the first job, so a worker that has finished a job finds it
  // filled in.
  int wakeWrite_ = -1;
  std::vector<Pending> pending_;
  std::atomic<std::size_t> answering_{0};
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<Job> jobs_;
  Clock::time_point resumeAccepting_{};
  std::chrono::milliseconds backoff_{0};
  bool complained_ = false;
  Clock::time_point lastComplaint_{};
};

}  // namespace

std::size_t connectionCapWithin(std::size_t wanted) {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return wanted;
  // A limit of 1024 leaves room for 1008, and 64 for 48; at 32 or below half is used, so 32 gives
  // 16. The result is never below 1.
  std::size_t room = limit.rlim_cur > kSpareDescriptors * 2 ? std::size_t(limit.rlim_cur) - kSpareDescriptors : std::size_t(limit.rlim_cur) / 2;
  return std::max<std::size_t>(1, std::min(wanted, room));
}

int serveOnLoopback(const StartupTables& tables, const ServeOptions& options, const std::function<void(int)>& onListening) {
  int listener = socket(AF_INET, SOCK_STREAM, 0);
  if (listener < 0) return 1;
  prepareSocket(listener);
  int yes = 1;
  // Lets a restarted server bind its port while old connections linger in TIME_WAIT.
  setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(std::uint16_t(options.port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener, SOMAXCONN) != 0) {
    std::fprintf(stderr, "moasem-desktop: cannot listen on 127.0.0.1:%d: %s\n", options.port, std::strerror(errno));
    close(listener);
    return 1;
  }
  socklen_t length = sizeof address;
  // With port 0 the system chose the port; the real number is needed for the Host check and for
  // `onListening`.
  getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
  int port = ntohs(address.sin_port);
  // Lives as long as the process: detached workers keep using it.
  auto* server = new Server(tables, options, port);
  if (!server->startWorkers()) {
    close(listener);
    return 1;
  }
  // The socket is already listening, so clients that connect during this call wait in its queue
  // until run() accepts them.
  onListening(port);
  int status = server->run(listener);
  close(listener);
  return status;
}

int serveOnLoopback(const StartupTables& tables, int port, const std::function<void(int)>& onListening) {
  ServeOptions options;
  options.port = port;
  options.maxConnections = connectionCapWithin(options.maxConnections);
  return serveOnLoopback(tables, options, onListening);
}

}  // namespace moasem
