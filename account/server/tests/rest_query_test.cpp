/*
 * Pins down how query parameters and request headers are turned into the structures the SQL
 * builder consumes. Accepted forms are checked field by field, while unsupported syntax must throw
 * ApiError instead of being ignored. The parser works on syntax alone: no table is passed in, so
 * whether a column exists is not decided here.
 */
#include <gtest/gtest.h>

#include "account/server/src/api_error.h"
#include "account/server/src/rest_query.h"

namespace moasem::account {
namespace {

TEST(RestQuery, ReadsTheClientLibraryForms) {
  // Seven parameters, but select, order and limit are reserved names, so four become filters, kept
  // in the order given.
  TableQuery q = parseTableQuery({{"select", "rev,format, updated_at"},
                                  {"user_id", "eq.0b6f6c1e-1111-4111-8111-111111111111"},
                                  {"at", "gte.2026-03-31T12:00:00.123+00:00"},
                                  {"id", "in.(a,\"b,c\",d)"},
                                  {"token", "neq."},
                                  {"order", "joined_at.asc,id.desc.nullslast"},
                                  {"limit", "200"}});
  EXPECT_FALSE(q.selectAll);
  EXPECT_EQ(q.select, (std::vector<std::string>{"rev", "format", "updated_at"}));
  ASSERT_EQ(q.filters.size(), 4u);
  EXPECT_EQ(q.filters[1].op, FilterOp::gte);
  // Only the first dot separates operator from value; the dot before the milliseconds stays in the
  // value.
  EXPECT_EQ(q.filters[1].values[0], "2026-03-31T12:00:00.123+00:00");
  // Quotes protect the comma, so the list has three values, not four.
  EXPECT_EQ(q.filters[2].values, (std::vector<std::string>{"a", "b,c", "d"}));
  EXPECT_EQ(q.filters[3].op, FilterOp::neq);
  // An empty operand is still a value: one empty string, not an empty list.
  EXPECT_EQ(q.filters[3].values[0], "");
  ASSERT_EQ(q.order.size(), 2u);
  EXPECT_TRUE(q.order[1].descending);
  // The optional holds false for an explicit nullslast, which differs from holding nothing.
  EXPECT_EQ(q.order[1].nullsFirst, std::optional<bool>(false));
  EXPECT_EQ(q.limit, std::optional<long long>(200));
}

TEST(RestQuery, NegationAndIsKeywords) {
  // The not prefix is taken off first and recorded as a flag, leaving "is" as the operator.
  TableQuery q = parseTableQuery({{"acked_at", "not.is.null"}});
  ASSERT_EQ(q.filters.size(), 1u);
  EXPECT_TRUE(q.filters[0].negated);
  EXPECT_EQ(q.filters[0].op, FilterOp::is);
}

TEST(RestQuery, RefusesWhatItDoesNotOffer) {
  // Each entry is a whole query that must fail by itself; the last one repeats select.
  const std::vector<QueryParams> bad = {
      {{"select", "rev,owner:owner_id"}},  // aliases
      {{"select", "team(*)"}},             // embedding
      {{"select", "rev::text"}},           // casts
      {{"user_id", "equals.x"}},           // unknown operator
      {{"user_id", "x"}},                  // no operator
      {{"rev;drop table x", "eq.1"}},      // not an identifier
      {{"\"rev\"", "eq.1"}},
      {{"or", "(rev.eq.1,rev.eq.2)"}},  // logic trees
      {{"team.id", "eq.1"}},            // embedded filters
      {{"limit", "-1"}},
      {{"limit", "1e9"}},
      {{"order", "rev.sideways"}},
      {{"order", "rev;1"}},
      {{"id", "in.(a,b"}},
      {{"id", "in.(\"a\"b)"}},
      {{"acked_at", "is.maybe"}},
      {{"select", "a"}, {"select", "b"}},
  };
  for (const QueryParams& params : bad) {
    EXPECT_THROW(parseTableQuery(params), ApiError) << params[0].first << "=" << params[0].second;
  }
}

TEST(RestQuery, PreferAcceptAndBearer) {
  Preferences p = parsePrefer("return=representation, resolution=merge-duplicates,count=exact");
  EXPECT_TRUE(p.returnRepresentation);
  EXPECT_TRUE(p.mergeDuplicates);
  EXPECT_TRUE(p.countExact);
  EXPECT_FALSE(parsePrefer("return=minimal").returnRepresentation);
  EXPECT_TRUE(wantsSingleObject("application/vnd.pgrst.object+json"));
  EXPECT_FALSE(wantsSingleObject("application/json"));
  EXPECT_EQ(bearerToken("Bearer abc.def.ghi"), "abc.def.ghi");
  // The scheme matches in any case, and spaces around the token are dropped.
  EXPECT_EQ(bearerToken("bearer   abc "), "abc");
  EXPECT_EQ(bearerToken("Basic abc"), "");
  // A missing token and a foreign scheme both read as an empty string.
  EXPECT_EQ(bearerToken("Bearer"), "");
}

}  // namespace
}  // namespace moasem::account
