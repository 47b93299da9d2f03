#include "outputs/package/package_zip.h"

#include "engine/common/date_text.h"

namespace moasem {
namespace {

std::string numbered(const std::string& path, int n) {
  std::size_t slash = path.rfind('/');
  std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  std::size_t dot = path.rfind('.');
  std::string suffix = " (" + std::to_string(n) + ")";
  if (dot == std::string::npos || dot <= nameStart) return path + suffix;
  return path.substr(0, dot) + suffix + path.substr(dot);
}

}  // namespace

std::string UniquePackagePaths::claim(const std::string& path) {
  std::string candidate = path;
  for (int n = 2; used_.count(candidate); ++n) candidate = numbered(path, n);
  used_.insert(candidate);
  return candidate;
}

std::vector<std::string> uniquePackagePaths(const std::vector<std::string>& paths) {
  UniquePackagePaths unique;
  std::vector<std::string> out;
  out.reserve(paths.size());
  for (const auto& path : paths) out.push_back(unique.claim(path));
  return out;
}

Bytes buildZip(const std::vector<ExportFile>& files, ZipTimestamp timestamp) {
  UniquePackagePaths unique;
  ZipWriter writer(timestamp);
  for (const auto& file : files) writer.add(unique.claim(file.path), ByteView(file.data), ZipMethod::Stored);
  return writer.finish();
}

ZipTimestamp zipTimestampOf(std::string_view madeOn) {
  auto date = parseStoredDate(madeOn);
  if (!date || date->year < 1980 || date->year > 2107) return {};
  return ZipTimestamp{date->year, date->month, date->day, 0, 0, 0};
}

}  // namespace moasem
