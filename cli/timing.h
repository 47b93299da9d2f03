#pragma once
// Timing helpers of the bench-* commands (steady clock; works on both builds).
#include <algorithm>
#include <chrono>
#include <vector>

namespace moasem::cli {

using Clock = std::chrono::steady_clock;

inline double millisSince(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

inline double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace moasem::cli
