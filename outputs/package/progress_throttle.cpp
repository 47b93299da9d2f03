/*
 * Passes build counts on to the sink, holding back those that come within an interval of the last
 * one shown.
 */
#include "outputs/package/progress_throttle.h"

namespace moasem {

ProgressThrottle::ProgressThrottle(Clock nowMs, Sink sink, std::int64_t intervalMs)
    : nowMs_(std::move(nowMs)), sink_(std::move(sink)), intervalMs_(intervalMs) {}

void ProgressThrottle::report(std::size_t built) {
  std::int64_t now = nowMs_();
  if (lastShownAt_ && now - *lastShownAt_ < intervalMs_) {
    // Only the newest held count is kept. No timer releases it, so the caller has to flush after
    // its last report.
    pending_ = built;
    return;
  }
  lastShownAt_ = now;
  pending_.reset();
  sink_(built);
}

void ProgressThrottle::flush() {
  if (!pending_) return;
  lastShownAt_ = nowMs_();
  sink_(*pending_);
  pending_.reset();
}

}  // namespace moasem
