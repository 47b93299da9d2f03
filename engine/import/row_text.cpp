#include "engine/import/row_text.h"

#include <mutex>
#include <unordered_set>

namespace moasem {

std::string_view RowText::lasting(std::string_view text) {
  if (text.empty()) return {};
  static std::mutex mutex;
  static std::unordered_set<std::string> texts;  // nodes stay put: views stay valid
  std::lock_guard<std::mutex> lock(mutex);
  return *texts.emplace(text).first;
}

}  // namespace moasem
