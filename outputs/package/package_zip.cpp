#include "outputs/package/package_zip.h"

#include <set>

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

std::vector<std::string> uniquePackagePaths(const std::vector<std::string>& paths) {
  std::set<std::string> used;
  std::vector<std::string> out;
  out.reserve(paths.size());
  for (const auto& path : paths) {
    std::string candidate = path;
    for (int n = 2; used.count(candidate); ++n) candidate = numbered(path, n);
    used.insert(candidate);
    out.push_back(std::move(candidate));
  }
  return out;
}

Bytes buildZip(const std::vector<ExportFile>& files, ZipTimestamp timestamp) {
  std::vector<std::string> paths;
  paths.reserve(files.size());
  for (const auto& file : files) paths.push_back(file.path);
  auto unique = uniquePackagePaths(paths);
  ZipWriter writer(timestamp);
  for (std::size_t i = 0; i < files.size(); ++i) writer.add(unique[i], ByteView(files[i].data), ZipMethod::Stored);
  return writer.finish();
}

ZipTimestamp zipTimestampOf(std::string_view madeOn) {
  auto date = parseStoredDate(madeOn);
  if (!date || date->year < 1980 || date->year > 2107) return {};
  return ZipTimestamp{date->year, date->month, date->day, 0, 0, 0};
}

}  // namespace moasem
