/*
 * Keeps a mutex-guarded list of faults to inject into requests: add() checks a description and
 * appends it, take() hands the oldest match to a request and counts it down, and clear() empties
 * the list.
 */
#include "account/server/src/faults.h"

#include <stdexcept>

namespace moasem::account {

void FaultBoard::add(const nlohmann::json& d) {
  if (!d.is_object() || !d.contains("path") || !d["path"].is_string()) throw std::invalid_argument("path");
  Fault f;
  f.method = d.value("method", "");
  f.pathPrefix = d["path"];
  f.status = d.value("status", 500);
  f.delayMs = d.value("delay_ms", 0);
  f.remaining = d.value("count", 1);
  if (f.status < 100 || f.status > 599 || f.delayMs < 0 || f.delayMs > 60000 || f.remaining < 1) {
    throw std::invalid_argument("range");
  }
  std::lock_guard<std::mutex> lock(mutex_);
  faults_.push_back(f);
}

void FaultBoard::clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  faults_.clear();
}

std::optional<Fault> FaultBoard::take(const std::string& method, const std::string& path) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto it = faults_.begin(); it != faults_.end(); ++it) {
    if ((it->method.empty() || it->method == method) && path.rfind(it->pathPrefix, 0) == 0) {
      Fault hit = *it;
      // `hit` is copied first because erase() invalidates `it`. With count 2, the first request
      // leaves 1 and the second removes the entry.
      if (--it->remaining <= 0) faults_.erase(it);
      return hit;
    }
  }
  return std::nullopt;
}

}  // namespace moasem::account
