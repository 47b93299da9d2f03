// What the session tests share: file bytes from text, the check that an
// answer fits its declared record, and a fixture holding one engine with one
// session opened on a fixed day.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.h"
#include "base/services.h"
#include "session/engine_calls.h"
#include "session/schema/type_expr.h"

namespace moasem::session::test_support {

inline Bytes bytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

inline void expectFits(const Json& value, const std::string& type) {
  auto problems = schema::conformanceProblems(value, type);
  EXPECT_TRUE(problems.empty()) << type << ": " << (problems.empty() ? "" : problems.front());
}

class SessionTest : public ::testing::Test {
 protected:
  void openSessionOn(std::string_view today) {
    installPlatformServices();
    id = parseJsonOrDiscard(engine.call(0, "openSession", dumpJson(Json{{"today", std::string(today)}}), {}).json)["session"];
  }
  CallAnswer raw(std::string_view op, std::string_view args = "{}", std::vector<Bytes> files = {}) {
    return engine.call(id, op, args, std::move(files));
  }
  Json call(std::string_view op, std::string_view args = "{}", std::vector<Bytes> files = {}) {
    return parseJsonOrDiscard(raw(op, args, std::move(files)).json);
  }
  Engine engine;
  std::int64_t id = 0;
};

}  // namespace moasem::session::test_support
