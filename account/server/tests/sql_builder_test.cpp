/*
 * Checks the SQL text and bind parameters generated from a table or function description plus a
 * parsed request, without a database. Queries mostly go through the real parseTableQuery, so
 * parser and builder are tested together. SQL is matched by fragments, which leaves the rest of
 * the statement free to change, and refusals are matched by the error code in ApiError.
 */
#include <gtest/gtest.h>

#include "account/server/src/api_error.h"
#include "account/server/src/sql_builder.h"

namespace moasem::account {
namespace {

TableInfo vaults() {
  TableInfo t;
  t.name = "vaults";
  t.columns = {{"user_id", "uuid"}, {"rev", "integer"}, {"ciphertext", "text"}, {"updated_at", "timestamp with time zone"}};
  t.primaryKey = {"user_id"};
  return t;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(SqlBuilder, ValuesAreAlwaysParameters) {
  TableQuery q = parseTableQuery({{"select", "rev"}, {"user_id", "eq.'; drop table vaults; --"}});
  Statement st = buildSelect(vaults(), q);
  EXPECT_FALSE(contains(st.sql, "drop table"));
  ASSERT_EQ(st.params.size(), 1u);
  EXPECT_EQ(*st.params[0], "'; drop table vaults; --");
  // The column is qualified with the alias _t and quoted, while the value appears only as $1.
  EXPECT_TRUE(contains(st.sql, "_t.\"user_id\" = $1"));
}

TEST(SqlBuilder, UnknownNamesAnswerTheContractsErrors) {
  // Returns the error code, or "none" if the builder accepts the request, so a missing refusal
  // shows up as a mismatch.
  auto status = [](auto&& f) {
    try {
      f();
    } catch (const ApiError& e) {
      return e.code;
    }
    return std::string("none");
  };
  EXPECT_EQ(status([] { buildSelect(vaults(), parseTableQuery({{"select", "secret"}})); }), "42703");
  EXPECT_EQ(status([] { buildSelect(vaults(), parseTableQuery({{"owner", "eq.1"}})); }), "42703");
  EXPECT_EQ(status([] { buildSelect(vaults(), parseTableQuery({{"order", "owner.asc"}})); }), "42703");
  // An unknown column in a body has a different code from one in select, a filter or order.
  EXPECT_EQ(status([] { buildInsert(vaults(), {}, nlohmann::json{{"owner", 1}}, {}); }), "PGRST204");
  // Rows of a bulk insert must share the same keys; here one has rev and the other ciphertext.
  EXPECT_EQ(status([] { buildInsert(vaults(), {}, nlohmann::json::array({{{"rev", 1}}, {{"ciphertext", "x"}}}), {}); }), "PGRST102");
  // An update or delete without any filter is refused, so a forgotten condition cannot touch the
  // whole table.
  EXPECT_EQ(status([] { buildUpdate(vaults(), {}, nlohmann::json{{"rev", 2}}, {}); }), "21000");
  EXPECT_EQ(status([] { buildDelete(vaults(), {}, {}); }), "21000");
  // A filter is present this time, so the refusal is due to limit.
  EXPECT_EQ(status([] { buildDelete(vaults(), parseTableQuery({{"rev", "eq.1"}, {"limit", "1"}}), {}); }), "PGRST100");
}

TEST(SqlBuilder, UpsertMergesTheBodyColumns) {
  TableInfo push;
  push.name = "push_subscriptions";
  push.columns = {{"user_id", "uuid"}, {"endpoint", "text"}, {"p256dh", "text"}, {"auth", "text"}};
  Preferences prefs;
  prefs.mergeDuplicates = true;
  // The conflict target names user_id although the body does not supply it; target columns need
  // not come from the body.
  Statement st = buildInsert(push, parseTableQuery({{"on_conflict", "user_id,endpoint"}}),
                             nlohmann::json{{"endpoint", "https://fcm.googleapis.com/x"}, {"p256dh", "k"}, {"auth", "a"}}, prefs);
  EXPECT_TRUE(contains(st.sql, "on conflict (\"user_id\", \"endpoint\") do update set "));
  // A body column is assigned even when it is part of the conflict target.
  EXPECT_TRUE(contains(st.sql, "\"endpoint\" = excluded.\"endpoint\""));
  EXPECT_TRUE(contains(st.sql, "\"p256dh\" = excluded.\"p256dh\""));
  // Without a request for the representation, only the affected-row count matters.
  EXPECT_FALSE(st.returnsJson);
}

TEST(SqlBuilder, EmptyBodyInsertsDefaults) {
  TableInfo feeds;
  feeds.name = "calendar_feeds";
  feeds.columns = {{"user_id", "uuid"}, {"token", "text"}};
  Preferences prefs;
  prefs.returnRepresentation = true;
  // An empty object has no columns to list, so the insert has to use the default values form.
  Statement st = buildInsert(feeds, parseTableQuery({{"select", "token"}}), nlohmann::json::object(), prefs);
  EXPECT_TRUE(contains(st.sql, "default values"));
  EXPECT_TRUE(contains(st.sql, "returning _t.\"token\""));
}

TEST(SqlBuilder, CallsTakeNamedArgumentsOnly) {
  FunctionInfo ack{"ack_share", {{"p_id", "uuid"}, {"p_proof", "text"}, {"p_seen", "timestamp with time zone"}}, 0, false};
  Statement st = buildCall(ack, nlohmann::json{{"p_id", "x"}, {"p_proof", "y"}, {"p_seen", "z"}});
  // All arguments travel as one JSON parameter; each is extracted by name and cast to its declared
  // type, hence a single bind for three arguments.
  EXPECT_TRUE(contains(st.sql, "\"p_seen\" => ($1::json->>'p_seen')::timestamp with time zone"));
  ASSERT_EQ(st.params.size(), 1u);
  EXPECT_THROW(buildCall(ack, nlohmann::json{{"p_id", "x"}, {"p_proof", "y"}, {"p_seen", "z"}, {"p_other", 1}}), ApiError);
  // p_proof and p_seen are absent, and the call is refused before any SQL is produced.
  EXPECT_THROW(buildCall(ack, nlohmann::json{{"p_id", "x"}}), ApiError);
}

}  // namespace
}  // namespace moasem::account
