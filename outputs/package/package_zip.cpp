/*
 * Lays out export files as ZIP entries whose paths stay distinct after unpacking. buildZip hands
 * each path to one UniquePackagePaths, whose claim first steps around device names, then numbers
 * the path until its folded form is unused. The set holds folded paths while the returned path
 * keeps its spelling, so the outcome depends on the order of claims.
 */
#include "outputs/package/package_zip.h"

#include "base/text.h"
#include "engine/common/date_text.h"

namespace moasem {
namespace {

std::string numbered(const std::string& path, int n) {
  std::size_t slash = path.rfind('/');
  std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  std::size_t dot = path.rfind('.');
  std::string suffix = " (" + std::to_string(n) + ")";
  // A dot in a folder name or at the start of the file name begins no extension: with n = 2,
  // "a.b/c" becomes "a.b/c (2)" and "a/b.txt" becomes "a/b (2).txt".
  if (dot == std::string::npos || dot <= nameStart) return path + suffix;
  return path.substr(0, dot) + suffix + path.substr(dot);
}

bool isDeviceStem(std::string_view stem) {
  std::string upper(stem);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (upper == "CON" || upper == "PRN" || upper == "AUX" || upper == "NUL") return true;
  return upper.size() == 4 && (upper.starts_with("COM") || upper.starts_with("LPT")) && upper[3] >= '1' && upper[3] <= '9';
}

// How the unpacking file system tells names apart.
std::string foldedForFileSystem(const std::string& path) { return toLower(nfc(path)); }

}  // namespace

std::string avoidDeviceName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  // The stem ends at the first dot, not the last, so "CON.tar.gz" is caught too and becomes
  // "CON_.tar.gz".
  std::size_t stemEnd = path.find('.', nameStart);
  if (stemEnd == std::string::npos) stemEnd = path.size();
  // Windows also drops trailing blanks before it compares ("CON .txt").
  std::size_t trimmedEnd = stemEnd;
  while (trimmedEnd > nameStart && path[trimmedEnd - 1] == ' ') --trimmedEnd;
  if (!isDeviceStem(std::string_view(path).substr(nameStart, trimmedEnd - nameStart))) return path;
  // The mark goes after any trailing blanks, right before the dot: "CON .txt" becomes "CON _.txt".
  return path.substr(0, stemEnd) + "_" + path.substr(stemEnd);
}

std::string UniquePackagePaths::claim(const std::string& path) {
  const std::string safe = avoidDeviceName(path);
  std::string candidate = safe;
  // Each try numbers the original rather than the last candidate, so a third "a.txt" becomes "a
  // (3).txt" and not "a (2) (3).txt".
  for (int n = 2; used_.count(foldedForFileSystem(candidate)); ++n) candidate = numbered(safe, n);
  used_.insert(foldedForFileSystem(candidate));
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
  // These years are the range that the seven-bit year field of a ZIP's DOS date can hold, counted
  // from 1980.
  if (!date || date->year < 1980 || date->year > 2107) return {};
  return ZipTimestamp{date->year, date->month, date->day, 0, 0, 0};
}

}  // namespace moasem
