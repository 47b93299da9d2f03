// The client's TypeScript types are written from the declarations: the
// checked-in file must be what the generator writes now.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "session/schema/schema.h"
#include "session/schema/type_expr.h"
#include "session/schema/typescript.h"

namespace moasem::session::schema {
namespace {

// The path is relative, so the test has to run from the source folder and stops at the ASSERT
// elsewhere. Binary mode leaves line endings untouched, which makes this a byte for byte
// comparison. Comparing inside EXPECT_TRUE keeps a mismatch from printing both whole texts.
TEST(SessionTypes, CheckedInFileIsCurrent) {
  std::ifstream file("session/web/session_types.ts", std::ios::binary);
  ASSERT_TRUE(file) << "run from the source folder";
  std::stringstream text;
  text << file.rdbuf();
  EXPECT_TRUE(text.str() == sessionTypesTypeScript())
      << "session/web/session_types.ts is stale: build/native/bin/moasem-session-types > session/web/session_types.ts";
}

TEST(SessionTypes, EveryFieldTypeParsesAndNamesADeclaredType) {
  std::vector<std::string> undeclared;
  // A std::function because the lambda calls itself through its own captured name, to reach named
  // types nested inside other types.
  std::function<void(const TypeExpr&)> visit = [&](const TypeExpr& type) {
    if (type.kind == TypeExpr::Kind::named && !findType(type.text)) undeclared.push_back(type.text);
    for (const auto& part : type.parts) visit(part);
  };
  for (const auto& decl : sessionTypes()) {
    if (!decl.alias.empty()) visit(parseTypeExpr(decl.alias));
    for (const auto& field : decl.fields) visit(parseTypeExpr(field.type));
  }
  // The message is built only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(undeclared.empty()) << undeclared.front();
}

TEST(SessionTypes, ConformanceFindsMissingStrayAndMistypedFields) {
  EXPECT_TRUE(conformanceProblems(parseJsonOrDiscard(R"({"units":1,"count":2})"), "SiteTally").empty());
  // Each bad record differs from the good one in a single way, so exactly one problem is expected:
  // a missing count, a stray extra, then text where a number belongs.
  EXPECT_EQ(conformanceProblems(parseJsonOrDiscard(R"({"units":1})"), "SiteTally").size(), 1u);
  EXPECT_EQ(conformanceProblems(parseJsonOrDiscard(R"({"units":1,"count":2,"extra":0})"), "SiteTally").size(), 1u);
  EXPECT_EQ(conformanceProblems(parseJsonOrDiscard(R"({"units":"1","count":2})"), "SiteTally").size(), 1u);
  EXPECT_TRUE(conformanceProblems(parseJsonOrDiscard(R"("amount2")"), "ColumnRole").empty());
  EXPECT_FALSE(conformanceProblems(parseJsonOrDiscard(R"("amount3")"), "ColumnRole").empty());
}

}  // namespace
}  // namespace moasem::session::schema
