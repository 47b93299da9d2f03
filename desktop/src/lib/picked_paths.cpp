/*
 * Keeps a mutex-guarded set of absolute paths, matched byte for byte; empty and relative ones are
 * silently dropped.
 */
#include "desktop/src/lib/picked_paths.h"

namespace moasem {

void PickedPaths::add(const std::string& path) {
  if (path.empty() || path.front() != '/') return;
  std::lock_guard lock(mutex_);
  paths_.insert(path);
}

bool PickedPaths::contains(std::string_view path) const {
  std::lock_guard lock(mutex_);
  return paths_.find(path) != paths_.end();
}

}  // namespace moasem
