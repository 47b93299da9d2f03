#pragma once
// Export progress shown at most once per interval. The time comes from the
// caller (milliseconds on any monotonic clock): the core reads no clock.

#include <cstdint>
#include <functional>
#include <optional>

namespace moasem {

class ProgressThrottle {
 public:
  using Clock = std::function<std::int64_t()>;
  using Sink = std::function<void(std::size_t built)>;

  ProgressThrottle(Clock nowMs, Sink sink, std::int64_t intervalMs = 100);

  // Passes the count on when the last one passed is at least an interval old.
  void report(std::size_t built);
  // Passes on the latest count if it was held back.
  void flush();

 private:
  Clock nowMs_;
  Sink sink_;
  std::int64_t intervalMs_;
  std::optional<std::int64_t> lastShownAt_;
  std::optional<std::size_t> pending_;
};

}  // namespace moasem
