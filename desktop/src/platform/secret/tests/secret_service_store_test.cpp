// The Secret Service store against a real service: tests/desktop/secret_store_test.sh
// runs this under a private session bus with GNOME Keyring unlocked.
#include "desktop/src/platform/secret/secret_service_store.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace moasem {
namespace {

TEST(SecretServiceStore, KeepsSecretsByNameAcrossStoreObjects) {
  SecretServiceStore store;
  ASSERT_EQ(store.unavailableReason(), "");
  const std::string session = R"({"access_token":"eyJ…","refresh_token":"r","user":{"id":"0f0e…","email":"운영@example.com"}})";
  store.write("moasem:auth:127.0.0.1:54321", session);
  store.write("moasem:vault-key:u1", "AAEC");
  store.write("moasem:vault-key:u2", "AwQF");
  store.write("moasem:vault-key:u1", "BgcI");  // replaces, never adds a second item

  SecretServiceStore again;
  EXPECT_EQ(again.read("moasem:auth:127.0.0.1:54321"), session);
  EXPECT_EQ(again.read("moasem:vault-key:u1"), "BgcI");
  EXPECT_EQ(again.read("moasem:missing"), std::nullopt);
  std::vector<std::string> names = again.names();
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"moasem:auth:127.0.0.1:54321", "moasem:vault-key:u1", "moasem:vault-key:u2"}));

  again.remove("moasem:vault-key:u1");
  again.remove("moasem:never-stored");
  EXPECT_EQ(store.read("moasem:vault-key:u1"), std::nullopt);
  EXPECT_EQ(store.read("moasem:vault-key:u2"), "AwQF");
}

}  // namespace
}  // namespace moasem
