/*
 * Turns a list of paths and contents into an AssetTable over real Brotli data. TestAssets owns the
 * strings and the table refers to them, so table() is usable only while the object lives. The
 * constructor first stores the strings, then builds entries and views over them, and binds the
 * table last, when the containers have stopped growing.
 */
#pragma once
// Builds small asset tables for the tests the way the embed tool does.
#include <brotli/encode.h>

#include <algorithm>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "desktop/src/lib/asset_table.h"

namespace moasem::testing {

class TestAssets {
 public:
  struct File {
    std::string path;
    std::string content;
    std::vector<std::string> inlineDigests = {};
  };

  explicit TestAssets(std::vector<File> files, std::vector<std::string> scriptDigests = {}) {
    // files, stored_ and assets_ all keep this order; the size loop below pairs them by index.
    std::stable_sort(files.begin(), files.end(), [](const File& a, const File& b) { return a.path < b.path; });
    for (auto& file : files) {
      Stored& s = stored_.emplace_back();
      s.path = file.path;
      s.compressed = compress(file.content);
      for (auto& d : file.inlineDigests) s.digests.push_back(d);
      // A separate loop, because adding a digest may move the earlier strings and leave their
      // views dangling.
      for (auto& d : s.digests) s.digestViews.push_back(d);
    }
    for (auto& s : stored_) assets_.push_back({s.path, s.compressed, 0, s.digestViews});
    for (std::size_t i = 0; i < files.size(); ++i) assets_[i].size = files[i].content.size();
    scriptDigests_ = std::move(scriptDigests);
    for (auto& d : scriptDigests_) scriptDigestViews_.push_back(d);
    table_ = {assets_, scriptDigestViews_};
  }
  // A copied table would still refer to the original's strings.
  TestAssets(const TestAssets&) = delete;

  const AssetTable& table() const { return table_; }

  static std::string compress(const std::string& bytes) {
    std::string out(BrotliEncoderMaxCompressedSize(bytes.size()) + 16, '\0');
    std::size_t size = out.size();
    BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, bytes.size(), reinterpret_cast<const uint8_t*>(bytes.data()), &size,
                          reinterpret_cast<uint8_t*>(out.data()));
    // `size` went in as the capacity and came back as the number of bytes written.
    out.resize(size);
    return out;
  }

 private:
  struct Stored {
    std::string path;
    std::string compressed;
    std::vector<std::string> digests;
    std::vector<std::string_view> digestViews;
  };
  // A deque, since emplace_back leaves existing elements where they are.
  std::deque<Stored> stored_;
  std::vector<EmbeddedAsset> assets_;
  std::vector<std::string> scriptDigests_;
  std::vector<std::string_view> scriptDigestViews_;
  AssetTable table_;
};

}  // namespace moasem::testing
