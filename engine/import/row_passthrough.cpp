#include "engine/import/row_passthrough.h"

#include <deque>
#include <mutex>

namespace moasem {

const RowPassthrough::Columns* RowPassthrough::internColumns(const Columns& columns) {
  // Few distinct lists ever come up (one per header layout), and rows of any
  // age may point at theirs: they are kept for the life of the program.
  static std::mutex mutex;
  static std::deque<Columns> lists;
  std::lock_guard<std::mutex> lock(mutex);
  for (const Columns& list : lists)
    if (list == columns) return &list;
  return &lists.emplace_back(columns);
}

}  // namespace moasem
