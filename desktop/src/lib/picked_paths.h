#pragma once
#include <mutex>
#include <set>
#include <string>
#include <string_view>

namespace moasem {

// The files the user chose in an open or save dialog during this run. The
// file service reads and writes only these; the set lives as long as the
// process and is never persisted.
class PickedPaths {
 public:
  // Only absolute paths are recorded.
  void add(const std::string& path);
  // Exact match of the path the dialog returned: "/a/../b" is not "/b".
  bool contains(std::string_view path) const;

 private:
  mutable std::mutex mutex_;
  std::set<std::string, std::less<>> paths_;
};

}  // namespace moasem
