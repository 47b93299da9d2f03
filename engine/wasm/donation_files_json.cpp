/*
 * Turns the front end's file entries into DonationFile records, in list order, copying the bytes
 * out of the shared buffer so that the records don't depend on it. Text takes precedence over byte
 * bounds, and one bad entry fails the whole list.
 */
#include "engine/wasm/donation_files_json.h"

#include <stdexcept>

namespace moasem {

namespace {

DonationFile donationFileFromJson(const Json& entry, ByteView bytes) {
  if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string())
    throw std::invalid_argument("a donation file needs a name");
  DonationFile file;
  file.name = entry["name"].get<std::string>();
  if (entry.contains("text") && entry["text"].is_string()) {
    file.text = entry["text"].get<std::string>();
    return file;
  }
  // Neither: the import reports the file as it reports any unreadable one.
  if (!entry.contains("byteOffset") && !entry.contains("byteLength")) return file;
  // Both bounds must be present as unsigned numbers, so one bound alone or a negative value is
  // refused.
  if (!entry.contains("byteOffset") || !entry["byteOffset"].is_number_unsigned() || !entry.contains("byteLength") ||
      !entry["byteLength"].is_number_unsigned())
    throw std::invalid_argument("donation file " + file.name + " has malformed byte bounds");
  const auto offset = entry["byteOffset"].get<std::uint64_t>();
  const auto length = entry["byteLength"].get<std::uint64_t>();
  // Compares the length with what is left after the offset, because offset + length could wrap
  // around. In a buffer of 100, offset 90 with length 20 fails as 20 > 10, while offset 100 with
  // length 0 passes.
  if (offset > bytes.size() || length > bytes.size() - offset)
    throw std::invalid_argument("donation file " + file.name + " points outside the byte buffer");
  auto begin = bytes.begin() + static_cast<std::ptrdiff_t>(offset);
  file.bytes = Bytes(begin, begin + static_cast<std::ptrdiff_t>(length));
  return file;
}

}  // namespace

std::vector<DonationFile> donationFilesFromJson(const Json& files, ByteView bytes) {
  if (!files.is_array()) throw std::invalid_argument("files must be a list");
  std::vector<DonationFile> out;
  out.reserve(files.size());
  for (const auto& entry : files) out.push_back(donationFileFromJson(entry, bytes));
  return out;
}

}  // namespace moasem
