/*
 * Tests how the columns of a donation file get their roles from the header texts, how a user's
 * correction changes them, and how the contribution figure is to be obtained. detectColumnRoles
 * produces a mapping in header order; reassignColumn and contributionModeOf build on that mapping.
 * Roles such as subject and amount belong to one column at a time, while passthrough can be held
 * by many and keeps a column without giving it a meaning.
 */
#include <gtest/gtest.h>

#include "engine/import/column_roles.h"

namespace moasem {
namespace {

using R = ColumnRole;
using Roles = std::vector<std::pair<std::string, R>>;

// Copied into a plain vector so that the comparison covers the order of the columns as well as
// their roles.
Roles rolesOf(const ColumnMapping& m) { return Roles(m.begin(), m.end()); }

TEST(ImportColumns, DetectsRoles) {
  struct Case {
    const char* what;
    std::vector<std::string> headers;
    Roles roles;
  };
  // The first header that fits takes a role, and later ones fall back to passthrough: 후원금액 becomes
  // the amount, 환불금액 does not. That also explains 닉네임, which stays passthrough once 아이디 is the
  // subject. The more specific reading wins over a shared word: "BJ 닉네임" is a subject despite the
  // BJ in it. Matches are narrow on purpose, so "user_id" and "개수 합" get no role although they
  // contain id and 개수.
  std::vector<Case> cases = {
      {"팬더티비 export with a round column",
       {"후원시간", "후원 아이디(닉네임)", "후원하트", "참여BJ", "하트점수", "기여도", "기타", "회차"},
       {{"후원시간", R::timestamp},
        {"후원 아이디(닉네임)", R::subject},
        {"후원하트", R::amount},
        {"참여BJ", R::group},
        {"하트점수", R::score},
        {"기여도", R::amount2},
        {"기타", R::passthrough},
        {"회차", R::passthrough}}},
      {"위플랩 list: 닉네임 passthrough, 종류 source",
       {"구분", "아이디", "닉네임", "스트리머", "종류", "개수", "기여도", "배수", "등록", "시간"},
       {{"구분", R::passthrough},
        {"아이디", R::subject},
        {"닉네임", R::passthrough},
        {"스트리머", R::group},
        {"종류", R::source},
        {"개수", R::amount},
        {"기여도", R::amount2},
        {"배수", R::passthrough},
        {"등록", R::passthrough},
        {"시간", R::timestamp}}},
      {"generic: 아이디 then 닉네임 keeps 닉네임 passthrough",
       {"아이디", "닉네임", "금액", "BJ"},
       {{"아이디", R::subject}, {"닉네임", R::passthrough}, {"금액", R::amount}, {"BJ", R::group}}},
      {"BJ 닉네임 is the subject; a second amount header is passthrough",
       {"BJ 닉네임", "후원금액", "환불금액", "그룹", "Date", "결제 수단"},
       {{"BJ 닉네임", R::subject},
        {"후원금액", R::amount},
        {"환불금액", R::passthrough},
        {"그룹", R::group},
        {"Date", R::timestamp},
        {"결제 수단", R::source}}},
      {"word id only as a word; 개수 only alone",
       {"user_id", "Donor ID", "개수 합", "Amount", "참여 BJ", "후원 경로"},
       {{"user_id", R::passthrough},
        {"Donor ID", R::subject},
        {"개수 합", R::passthrough},
        {"Amount", R::amount},
        {"참여 BJ", R::group},
        {"후원 경로", R::source}}},
      {"a file of only 회차 is not a known set", {"회차"}, {{"회차", R::passthrough}}},
  };
  for (const auto& c : cases) EXPECT_EQ(rolesOf(detectColumnRoles(c.headers)), c.roles) << c.what;
}

TEST(ImportColumns, ReassignMovesAnExclusiveRole) {
  ColumnMapping m = detectColumnRoles({"아이디", "닉네임", "금액"});
  // Making 닉네임 the subject takes the role from 아이디, which drops to passthrough; otherwise two
  // columns would both claim to name the donor.
  EXPECT_EQ(rolesOf(reassignColumn(m, "닉네임", R::subject)), (Roles{{"아이디", R::passthrough}, {"닉네임", R::subject}, {"금액", R::amount}}));
  // Passthrough is not exclusive, so giving it to a second column takes nothing away from the
  // first, and the mapping may end up with no subject at all.
  ColumnMapping both = reassignColumn(reassignColumn(m, "닉네임", R::passthrough), "아이디", R::passthrough);
  EXPECT_EQ(rolesOf(both), (Roles{{"아이디", R::passthrough}, {"닉네임", R::passthrough}, {"금액", R::amount}}));
}

TEST(ImportColumns, ContributionMode) {
  // Both this file and the next have 기여도 as the second amount, so the mapping alone cannot tell
  // them apart; that is why the headers are passed as well. Here the column holds a bonus to be
  // added to the amount, in the next one the finished figure.
  std::vector<std::string> wiplash = {"아이디", "스트리머", "개수", "기여도", "배수", "등록"};
  EXPECT_EQ(contributionModeOf(wiplash, detectColumnRoles(wiplash)), ContributionMode::amountPlusBonus);
  std::vector<std::string> panda = {"후원 아이디(닉네임)", "후원하트", "참여BJ", "기여도"};
  EXPECT_EQ(contributionModeOf(panda, detectColumnRoles(panda)), ContributionMode::column);
  std::vector<std::string> plain = {"아이디", "금액"};
  EXPECT_EQ(contributionModeOf(plain, detectColumnRoles(plain)), ContributionMode::none);
}

}  // namespace
}  // namespace moasem
