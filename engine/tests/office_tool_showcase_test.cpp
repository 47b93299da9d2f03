// The landing page's example cards: each tool's own figures for its fixed example.
#include <gtest/gtest.h>

#include "engine/office/tool_showcase.h"
#include "engine/payout/calculator.h"

namespace moasem {
namespace {

// Flattens a card into label and value pairs, so one comparison covers the wording, the figures
// and the order of its lines.
std::vector<std::pair<std::string, std::string>> linesOf(const ShowcaseCard& card) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const ShowcaseLine& line : card.lines) out.emplace_back(line.label, line.value);
  return out;
}

using Lines = std::vector<std::pair<std::string, std::string>>;

TEST(ToolShowcase, EveryCardWithItsToolsFigures) {
  std::vector<ShowcaseCard> cards = toolShowcase();
  // The cards are addressed by position below, so a wrong count has to end the test before an
  // index runs past the end.
  ASSERT_EQ(cards.size(), 6u);
  // A search from position 0 backwards can match nowhere but at the start, so a result of 0 means
  // that the text begins with this prefix.
  for (const ShowcaseCard& card : cards) EXPECT_EQ(card.example.rfind("예시: ", 0), 0u) << card.id;

  EXPECT_EQ(cards[0].id, "bj-net");
  // 60 % of 1,000,000 is 600,000; taking off 18,000 and 1,800 leaves 580,200. The deductions are
  // written with a true minus sign, not a hyphen.
  EXPECT_EQ(linesOf(cards[0]), (Lines{{"후원", "1,000,000원"},
                                      {"수수료", "−400,000원"},
                                      {"받는 금액 (세전)", "600,000원"},
                                      {"소득세 3%", "−18,000원"},
                                      {"지방소득세 0.3%", "−1,800원"},
                                      {"실수령액", "580,200원"}}));
  // The smallest donation netting 1,000,000 at 60 %, and what it nets.
  EXPECT_EQ(cards[1].id, "bj-target");
  ASSERT_EQ(cards[1].lines.size(), 3u);
  EXPECT_EQ(cards[1].lines[1].label, "필요한 후원");
  EXPECT_EQ(cards[1].lines[1].value, "1,723,532원");
  // Smallest is shown from both sides: this amount reaches the target and one won less misses it.
  EXPECT_GE(forwardPay(1723532, 60, true).netKrw, 1000000);
  EXPECT_LT(forwardPay(1723531, 60, true).netKrw, 1000000);
  EXPECT_EQ(cards[1].lines[2].value, "1,000,000원");
  // 3.3 % of 1,000,000 is 33,000, which leaves 967,000, while adding 10 % gives 1,100,000.
  EXPECT_EQ(linesOf(cards[2]), (Lines{{"3.3% 떼면", "967,000원"}, {"부가세 10% 더하면", "1,100,000원"}}));
  EXPECT_EQ(cards[3].id, "quote");
  // 300,000 + 90,000 = 390,000; 10 % tax of 39,000 brings it to 429,000, given in words and in
  // digits.
  EXPECT_EQ(linesOf(cards[3]), (Lines{{"영상 편집", "300,000원"},
                                      {"썸네일", "90,000원"},
                                      {"공급가액", "390,000원"},
                                      {"세액", "39,000원"},
                                      {"합계 금액", "일금 사십이만구천원정 (₩429,000)"}}));
  EXPECT_EQ(cards[3].stamp, "직인");
  // The merged file's page count has to be the sum of its sources: 1 + 4 + 2 = 7.
  EXPECT_EQ(
      linesOf(cards[4]),
      (Lines{{"표지.pdf", "1쪽"}, {"계약서.pdf", "4쪽"}, {"영수증.pdf", "2쪽"}, {"합친 파일.pdf", "7쪽"}, {"처리한 곳", "이 기기 안에서 합쳤어요"}}));
  EXPECT_EQ(linesOf(cards[5]),
            (Lines{{"계약서 · 영수증", "일금 일백이십오만원정 (₩1,250,000)"}, {"읽기", "백이십오만 원"}, {"갖은자", "金 壹佰貳拾伍萬 원整"}}));
}

}  // namespace
}  // namespace moasem
