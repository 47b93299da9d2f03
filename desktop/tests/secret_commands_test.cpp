/*
 * Exercises the secret commands against an in-memory store, from dispatch through the SerialWorker
 * to the store and back. The fixture's call waits for each answer, while the ordering test queues
 * many requests before waiting. Other tests cover name and size checks and the messages shown when
 * the store is unavailable or throws.
 */
#include "desktop/src/lib/secret_commands.h"

#include <gtest/gtest.h>

#include <future>
#include <map>
#include <stdexcept>

namespace moasem {
namespace {

// A store in memory; `reason` makes it unavailable, `refuse` makes every call fail.
class MemoryStore : public SecretStore {
 public:
  // Empty means the store is available.
  std::string reason;
  bool refuse = false;
  std::map<std::string, std::string> items;
  std::string unavailableReason() override { return reason; }
  std::optional<std::string> read(const std::string& name) override {
    check();
    auto it = items.find(name);
    // The explicit optional is needed because nullopt and a string have no common type for the
    // conditional.
    return it == items.end() ? std::nullopt : std::optional<std::string>(it->second);
  }
  void write(const std::string& name, const std::string& value) override {
    check();
    items[name] = value;
  }
  void remove(const std::string& name) override {
    check();
    items.erase(name);
  }
  std::vector<std::string> names() override {
    check();
    std::vector<std::string> out;
    for (const auto& [name, value] : items) out.push_back(name);
    return out;
  }

 private:
  // Called first by the four item operations, so a refused call leaves items untouched.
  // unavailableReason skips it, which lets a store report itself available and still refuse.
  void check() {
    if (refuse) throw std::runtime_error("Cannot create an item in a locked collection");
  }
};

class SecretCommands : public ::testing::Test {
 protected:
  void SetUp() override { registerSecretCommands(registry, store, worker); }

  // Blocks on the future until the command answers, so it works whichever thread the callback runs
  // on. A command that never answers would hang the test, and a second answer would make set_value
  // throw.
  IpcResult call(const char* command, IpcJson args = nullptr) {
    std::promise<IpcResult> answer;
    registry.dispatch(IpcRequest{command, std::move(args), {}, {}}, [&answer](IpcResult r) { answer.set_value(std::move(r)); });
    return answer.get_future().get();
  }

  // Members are destroyed in reverse order, registry, then worker, then store, so the store
  // outlives both users of it.
  MemoryStore store;
  SerialWorker worker;
  CommandRegistry registry;
};

TEST_F(SecretCommands, StoresReadsAndRemovesByName) {
  // The value is JSON text, and it must come back as the same string rather than as a parsed
  // object.
  const std::string session = R"({"access_token":"a","user":{"id":"u1"}})";
  EXPECT_EQ(call(kSecretStatusCommand).value, (IpcJson{{"available", true}, {"reason", ""}}));
  // A name that was never stored, or was deleted, reads as null and not as an error.
  EXPECT_EQ(call(kSecretGetCommand, {{"name", "moasem:auth:host"}}).value, nullptr);
  EXPECT_TRUE(call(kSecretSetCommand, {{"name", "moasem:auth:host"}, {"value", session}}).ok);
  EXPECT_EQ(call(kSecretGetCommand, {{"name", "moasem:auth:host"}}).value, session);
  EXPECT_TRUE(call(kSecretDeleteCommand, {{"name", "moasem:auth:host"}}).ok);
  EXPECT_EQ(call(kSecretGetCommand, {{"name", "moasem:auth:host"}}).value, nullptr);
}

TEST_F(SecretCommands, PrefixRemovalTakesEveryUsersVaultKeyAndNothingElse) {
  for (const char* name : {"moasem:vault-key:u1", "moasem:vault-key:u2", "moasem:auth:host"})
    ASSERT_TRUE(call(kSecretSetCommand, {{"name", name}, {"value", "x"}}).ok);
  EXPECT_TRUE(call(kSecretDeletePrefixCommand, {{"prefix", "moasem:vault-key:"}}).ok);
  // Three items went in and two share the prefix, so one is left.
  EXPECT_EQ(store.items.size(), 1u);
  EXPECT_EQ(store.items.count("moasem:auth:host"), 1u);
}

TEST_F(SecretCommands, CallsRunInTheOrderTheyCame) {
  // Sized up front so that the references held by the callbacks stay valid.
  std::vector<std::promise<IpcResult>> answers(40);
  // Even steps write their own number and odd steps read it back without waiting in between. Step
  // 5 must see "4"; if step 6 ran early it would see "6".
  for (int i = 0; i < 40; ++i) {
    IpcJson args = i % 2 == 0 ? IpcJson{{"name", "moasem:n"}, {"value", std::to_string(i)}} : IpcJson{{"name", "moasem:n"}};
    registry.dispatch(IpcRequest{i % 2 == 0 ? kSecretSetCommand : kSecretGetCommand, args, {}, {}},
                      [&answers, i](IpcResult r) { answers[i].set_value(std::move(r)); });
  }
  for (int i = 1; i < 40; i += 2) EXPECT_EQ(answers[i].get_future().get().value, std::to_string(i - 1));
}

TEST_F(SecretCommands, RefusesNamesOutsideTheAppAndOversizedValues) {
  const std::string malformed(kMalformedRequestMessage);
  EXPECT_EQ(call(kSecretGetCommand, {{"name", "other:thing"}}).error, malformed);
  EXPECT_EQ(call(kSecretGetCommand, {{"name", "moasem:a\nb"}}).error, malformed);
  // The limit covers the whole name: the prefix plus kSecretNameLimit more characters is already
  // too long.
  EXPECT_EQ(call(kSecretGetCommand, {{"name", "moasem:" + std::string(kSecretNameLimit, 'x')}}).error, malformed);
  EXPECT_EQ(call(kSecretGetCommand, {{"name", 7}}).error, malformed);
  EXPECT_EQ(call(kSecretSetCommand, {{"name", "moasem:a"}}).error, malformed);
  // An empty prefix would match every name, so it is refused.
  EXPECT_EQ(call(kSecretDeletePrefixCommand, {{"prefix", ""}}).error, malformed);
  // One character over the limit gets its own message, unlike the malformed requests above.
  EXPECT_EQ(call(kSecretSetCommand, {{"name", "moasem:a"}, {"value", std::string(kSecretValueLimit + 1, 'x')}}).error,
            "비밀 보관소에 넣기에는 너무 길어요");
  EXPECT_TRUE(store.items.empty());
}

TEST_F(SecretCommands, AnUnavailableOrRefusingStoreAnswersInKorean) {
  store.reason = "Secret Service에 닿지 못했어요 (no bus)";
  // The status command still answers normally while the store is unavailable; the reason travels
  // in its value.
  EXPECT_EQ(call(kSecretStatusCommand).value, (IpcJson{{"available", false}, {"reason", store.reason}}));
  EXPECT_EQ(call(kSecretGetCommand, {{"name", "moasem:a"}}).error, "이 PC의 비밀 보관소를 쓸 수 없어요: " + store.reason);
  // Cleared so that the next calls get past the availability check and reach the throwing store,
  // whose exception text is appended to a message specific to reading or writing.
  store.reason = "";
  store.refuse = true;
  EXPECT_EQ(call(kSecretSetCommand, {{"name", "moasem:a"}, {"value", "v"}}).error,
            "비밀 보관소에 넣지 못했어요: Cannot create an item in a locked collection");
  EXPECT_EQ(call(kSecretGetCommand, {{"name", "moasem:a"}}).error, "비밀 보관소에서 읽지 못했어요: Cannot create an item in a locked collection");
}

}  // namespace
}  // namespace moasem
