#include "account/server/http/request_log.h"

#include <gtest/gtest.h>

#include <string>

namespace moasem::server {
namespace {

std::string logged(const std::string& method, const std::string& path, int status) {
  ::testing::internal::CaptureStderr();
  logRequest(method, path, status);
  return ::testing::internal::GetCapturedStderr();
}

TEST(RequestLog, WritesMethodsAndPathsButNeverWhatAnUnparsableLineCarried) {
  EXPECT_NE(logged("PATCH", "/rest/v1/vaults", 200).find(" PATCH /rest/v1/vaults 200\n"), std::string::npos);
  // The body of an earlier request read as a request line: no part of it is written.
  std::string garbled = logged(R"({"ciphertext":"4sAIf07MJPJiXMnQ","rev":6}PATCH)", "/x?token=secret", 400);
  EXPECT_NE(garbled.find(" ? 400\n"), std::string::npos);
  EXPECT_EQ(garbled.find("ciphertext"), std::string::npos);
  EXPECT_EQ(garbled.find("secret"), std::string::npos);
  EXPECT_NE(logged("", "", 400).find(" ? 400\n"), std::string::npos);
  EXPECT_NE(logged("get", "/", 400).find(" ? 400\n"), std::string::npos);
}

}  // namespace
}  // namespace moasem::server
