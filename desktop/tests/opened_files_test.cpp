/*
 * Checks how command-line arguments become absolute file paths, whether such a path can be opened,
 * and how a list of paths is packed into a script for the page. The three functions are tested
 * separately, with plain values and one temporary file.
 */
#include "desktop/src/lib/opened_files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace moasem {
namespace {

struct ArgumentCase {
  std::vector<std::string> args;
  std::vector<std::string> paths;
};

// Relative names are joined to the working directory, options are dropped, and "8080" goes with
// the "--serve" before it. After a bare "--", names starting with a dash count as files. File URLs
// are percent-decoded, so %20 becomes a space.
TEST(OpenedFiles, PathsAmongTheArguments) {
  const std::vector<ArgumentCase> cases = {
      {{}, {}},
      {{"/data/3회차.csv"}, {"/data/3회차.csv"}},
      {{"3회차 후원내역.csv", "sub/4회차.csv"}, {"/home/op/3회차 후원내역.csv", "/home/op/sub/4회차.csv"}},
      {{"--serve", "8080", "a.csv"}, {"/home/op/a.csv"}},
      {{"--sync", "-v", "a.csv"}, {"/home/op/a.csv"}},
      {{"--", "--odd.csv", "-x.csv"}, {"/home/op/--odd.csv", "/home/op/-x.csv"}},
      {{"file:///data/%ED%9B%84%EC%9B%90%20%EB%82%B4%EC%97%AD.csv"}, {"/data/후원 내역.csv"}},
      {{"file://localhost/data/a.csv"}, {"/data/a.csv"}},
      // Another host, a bad escape or an encoded NUL names no file here.
      {{"file://server/data/a.csv", "file:///a%2", "file:///a%00b.csv"}, {}},
      {{""}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(openedFileArguments(c.args, "/home/op"), c.paths) << (c.args.empty() ? "" : c.args[0]);
  // A root working directory must not yield a doubled slash: "/" and "a.csv" give "/a.csv".
  EXPECT_EQ(openedFileArguments({"a.csv"}, "/"), std::vector<std::string>{"/a.csv"});
}

TEST(OpenedFiles, OnlyReadableRegularFilesOpen) {
  std::string path = ::testing::TempDir() + "/opened-" + std::to_string(::getpid()) + ".csv";
  std::ofstream(path) << "a,b\n";
  // An empty string means there is no problem; otherwise the text is the reason.
  EXPECT_EQ(openedFileProblem(path), "");
  EXPECT_EQ(openedFileProblem(::testing::TempDir()), "파일이 아니에요");
  EXPECT_NE(openedFileProblem(path + ".missing"), "");
  std::remove(path.c_str());
}

TEST(OpenedFiles, QueueScriptCarriesEveryPathInOrderAsAsciiJson) {
  std::string script = openQueueScript({"/data/3회차 후원.csv", "/data/a\"b\u2028.csv"});
  // The names and paths travel as escaped ASCII: no raw line separator or quote breaks the script.
  for (unsigned char c : script) EXPECT_LT(c, 0x80);
  EXPECT_NE(script.find(R"({"name":"3\ud68c\ucc28 \ud6c4\uc6d0.csv","path":"/data/3\ud68c\ucc28 \ud6c4\uc6d0.csv"})"), std::string::npos);
  EXPECT_NE(script.find(R"("name":"a\"b\u2028.csv")"), std::string::npos);
  // Compares positions in the script: the first path given must come before the second.
  EXPECT_LT(script.find("3\\ud68c"), script.find("a\\\"b"));
  EXPECT_NE(script.find("__MOASEM_OPEN_QUEUE__"), std::string::npos);
  EXPECT_NE(script.find("\"moasem:open-files\""), std::string::npos);
  EXPECT_NE(script.find("\"/__picked/\" + encodeURIComponent(file.path)"), std::string::npos);
}

}  // namespace
}  // namespace moasem
