// The broadcaster list's rows in the list form: badges (with the agency and
// whether the row is paid through it), the basis line, the remark and the
// note under the amount.
#include <gtest/gtest.h>

#include "engine/overview/broadcaster_lines.h"

namespace moasem {
namespace {

// Builds a row paid straight to the broadcaster: 60% of 100,000 is 60,000, and with no tax the
// pre-tax and net amounts match. The payee starts out equal to the name, which is the state the
// agency cases depart from.
SettlementRow rowOf(std::string name) {
  SettlementRow r;
  r.name = name;
  r.payee = name;
  r.basisLabel = "후원 금액";
  r.quantity = 100000;
  r.grossKrw = 100000;
  r.baseKrw = 100000;
  r.ratePct = 60;
  r.rateFrom = RateFrom::bj;
  r.shareKrw = 60000;
  r.preTaxKrw = 60000;
  r.netPay = 60000;
  return r;
}

TEST(OverviewBroadcasterLines, ListRowsNameTheAgencyTheRemarkAndTheNote) {
  SettlementRow plain = rowOf("가람");
  SettlementRow via = rowOf("나래");
  // Agency and payee both change here, so the row counts as paid through the agency. The next row
  // sets an agency but keeps its own payee, so it gets the agency badge with the via flag false.
  via.agency = "별빛엔터";
  via.payee = "별빛엔터";
  via.note = "9월분 보류 요청";
  SettlementRow unregistered = rowOf("다솜");
  unregistered.agency = "없는엔터";
  unregistered.rateFrom = RateFrom::season;
  // The two taxes add up to the 1,980 in the expected note, and 60,000 − 1,980 leaves the net
  // 58,020.
  unregistered.incomeTax = 1800;
  unregistered.localTax = 180;
  unregistered.netPay = 58020;
  SettlementRow mc = rowOf("라온");
  mc.isMcOnly = true;
  SettlementRow owing = rowOf("마루");
  // A negative net is money to get back, which changes both the badge and the note.
  owing.netPay = -5000;
  SettlementRow fixed = rowOf("바다");
  fixed.basis = PayBasis::none;
  fixed.preTaxKrw = 0;
  fixed.netPay = 0;

  SettlementResult result;
  result.rows = {plain, via, unregistered, mc, owing, fixed};
  result.summary.revenueGrossKrw = 600000;
  const auto lines = broadcasterLines(result, BroadcasterLinesInputs{});
  struct Case {
    const char* name;
    std::vector<std::string> badges;
    // Index of the agency badge within the badges, or -1 when the row has none.
    int agencyAt;
    bool agencyVia;
    std::string line;
    std::string remark;
    std::string note;
  };
  const std::vector<Case> cases = {
      {"가람", {}, -1, false, "후원 금액 100,000원 · 지급률 60%", "", "세금 없음"},
      {"나래", {"별빛엔터"}, 0, true, "후원 금액 100,000원 · 지급률 60%", "비고 · 9월분 보류 요청", "별빛엔터로 모아 보냄"},
      {"다솜", {"없는엔터", "기본"}, 0, false, "후원 금액 100,000원 · 지급률 60%", "", "원천징수 1,980원 뺌"},
      {"라온", {"MC"}, -1, false, "MC비만 받아요 · 후원 표에는 없는 사람", "", "세금 없음"},
      {"마루", {"회수 필요"}, -1, false, "후원 금액 100,000원 · 지급률 60%", "", "돌려받을 금액"},
      {"바다", {}, -1, false, "고정 지급 · 후원과 연동하지 않아요", "", "지급 없음"},
  };
  // Stops here on a length mismatch, because the loop pairs lines and cases by index.
  ASSERT_EQ(lines.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const auto& c = cases[i];
    const BroadcasterLine& l = lines[i];
    EXPECT_EQ(l.name, c.name);
    EXPECT_EQ(l.listBadges, c.badges) << c.name;
    EXPECT_EQ(l.listAgencyAt, c.agencyAt) << c.name;
    EXPECT_EQ(l.listAgencyVia, c.agencyVia) << c.name;
    EXPECT_EQ(l.listLine, c.line) << c.name;
    EXPECT_EQ(l.listRemark, c.remark) << c.name;
    EXPECT_EQ(l.listNote, c.note) << c.name;
  }
  // Index 1 is the row with the note.
  EXPECT_EQ(lines[1].badges, (std::vector<std::string>{"비고"})) << "the table marks the remark with a badge";
}

}  // namespace
}  // namespace moasem
