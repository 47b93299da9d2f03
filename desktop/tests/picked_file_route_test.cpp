/*
 * Tests the two URL routes that let the page move file bytes: "/__picked/" reads a chosen file and
 * "/__save/" resolves a chosen target for writing. An empty optional means the URL belongs to
 * another route, while a 404 means the route recognised it and refused. Both routes take the
 * percent-encoded path after the prefix and check it against PickedPaths.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "desktop/src/lib/picked_file_route.h"

namespace moasem {
namespace {

// Encodes byte by byte, leaving ASCII letters, digits, dot, dash and underscore alone. A slash,
// 0x2F, gives hex[2] and hex[15], so "%2F". The unsigned loop variable keeps bytes above 0x7F from
// becoming negative indexes.
std::string encoded(const std::string& path) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '.' || c == '-' || c == '_') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

TEST(PickedFileRoute, StreamsOnlyPickedFilesAsTheirBytes) {
  const std::string path = ::testing::TempDir() + "모아셈 picked.csv";
  // Eight bytes that are not valid UTF-8, so any text conversion on the way would change the body.
  const std::string bytes("\xc0\xcc\xb8\xa7,\x8c\x63\n", 8);
  std::ofstream(path, std::ios::binary) << bytes;
  PickedPaths picked;

  EXPECT_FALSE(pickedFileResponse(picked, "/index.html").has_value());
  auto refused = pickedFileResponse(picked, "/__picked/" + encoded(path));
  ASSERT_TRUE(refused.has_value());
  EXPECT_EQ(refused->status, 404);
  EXPECT_EQ(refused->body, "직접 고른 파일만 읽고 쓸 수 있어요: " + path);

  picked.add(path);
  auto served = pickedFileResponse(picked, "/__picked/" + encoded(path));
  ASSERT_TRUE(served.has_value());
  EXPECT_EQ(served->status, 200);
  EXPECT_EQ(served->body, bytes);
  EXPECT_EQ(served->mimeType, "application/octet-stream");

  // An empty path, a cut-off escape, non-hex digits and an encoded zero byte are refused even
  // though a file has been picked by now.
  for (const char* bad : {"/__picked/", "/__picked/%2", "/__picked/%zz", "/__picked/%00"})
    EXPECT_EQ(pickedFileResponse(picked, bad)->status, 404) << bad;

  std::remove(path.c_str());
  // The pick outlives the file, so the refusal now carries the read error instead of the
  // not-picked message.
  auto gone = pickedFileResponse(picked, "/__picked/" + encoded(path));
  EXPECT_EQ(gone->status, 404);
  EXPECT_EQ(gone->body.rfind("파일을 못 읽었어요: ", 0), 0u) << gone->body;
}

TEST(PickedFileRoute, WritesSavesOnlyToPickedPaths) {
  const std::string path = ::testing::TempDir() + "정산 #1.zip";
  // Clears a leftover from an earlier run.
  std::remove(path.c_str());
  PickedPaths picked;

  EXPECT_FALSE(saveTargetOf(picked, "/index.html").has_value());
  EXPECT_FALSE(saveTargetOf(picked, "/__picked/" + encoded(path)).has_value());
  auto refused = saveTargetOf(picked, "/__save/" + encoded(path));
  ASSERT_TRUE(refused.has_value());
  ASSERT_TRUE(refused->refusal.has_value());
  EXPECT_EQ(refused->refusal->status, 404);
  EXPECT_EQ(refused->refusal->body, "직접 고른 파일만 읽고 쓸 수 있어요: " + path);
  for (const char* bad : {"/__save/", "/__save/%2", "/__save/%zz", "/__save/%00"}) {
    auto malformed = saveTargetOf(picked, bad);
    ASSERT_TRUE(malformed && malformed->refusal) << bad;
    EXPECT_EQ(malformed->refusal->status, 404) << bad;
  }

  picked.add(path);
  auto target = saveTargetOf(picked, "/__save/" + encoded(path));
  ASSERT_TRUE(target.has_value());
  EXPECT_FALSE(target->refusal.has_value());
  EXPECT_EQ(target->path, path);
  const std::string bytes("PK\x03\x04\0\xff", 6);
  // writeSavedFile takes a bare path and no PickedPaths, so the permission check rests on calling
  // saveTargetOf first and honouring its refusal.
  EXPECT_EQ(writeSavedFile(target->path, bytes).status, 200);
  std::ifstream in(path, std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), bytes);
  std::remove(path.c_str());

  // The parent folder does not exist, so the write itself fails.
  auto failed = writeSavedFile(::testing::TempDir() + "없는 폴더/정산.zip", bytes);
  EXPECT_EQ(failed.status, 404);
  EXPECT_EQ(failed.body.rfind("파일을 못 썼어요: ", 0), 0u) << failed.body;
}

}  // namespace
}  // namespace moasem
