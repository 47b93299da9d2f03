/*
 * Builds the example cards by running fixed inputs through the same calculation functions the
 * tools' arithmetic uses, then formatting the results as label and value lines. The example
 * sentences and some labels are written by hand, so a changed input must be changed in the text as
 * well. The PDF card is the exception: it only adds up page counts.
 */
#include "engine/office/tool_showcase.h"

#include "engine/common/won_text.h"
#include "engine/office/korean_amount.h"
#include "engine/office/quote_totals.h"
#include "engine/payout/calculator.h"
#include "engine/payout/tax_rule.h"

namespace moasem {
namespace {

constexpr std::int64_t kMillion = 1000000;

// Takes a positive deduction and negates it, so callers pass fees and taxes as they are.
std::string minusWon(std::int64_t krw) { return signedWonText(-krw); }

ShowcaseCard netCard() {
  ForwardPay pay = forwardPay(kMillion, 60, true);
  // The two tax lines are computed here from the share, while the net comes from forwardPay. The
  // card adds up only as long as both apply the same rates and rounding.
  WithholdingTax tax = withholdingOf(pay.shareKrw, taxRuleFor(std::nullopt));
  return {"bj-net",
          "예시: 후원 1,000,000원 · 받는 비율 60% · 3.3% 떼기",
          {{"후원", wonText(pay.grossKrw)},
           {"수수료", minusWon(pay.feeKrw)},
           {"받는 금액 (세전)", wonText(pay.shareKrw)},
           {"소득세 3%", minusWon(tax.incomeTax)},
           {"지방소득세 0.3%", minusWon(tax.localTax)},
           {"실수령액", wonText(pay.netKrw)}},
          std::nullopt};
}

ShowcaseCard targetCard() {
  ShowcaseCard card{"bj-target", "예시: 받고 싶은 실수령액 1,000,000원 · 받는 비율 60%", {{"받고 싶은 실수령액", wonText(kMillion)}}, std::nullopt};
  // The search can come back empty; the card then keeps only its first line.
  if (auto found = grossForNet(kMillion, 60, true)) {
    card.lines.push_back({"필요한 후원", wonText(found->grossKrw)});
    card.lines.push_back({"이만큼 받으면 실수령", wonText(found->check.netKrw)});
  }
  return card;
}

ShowcaseCard taxCard() {
  return {"tax-33",
          "예시: 1,000,000원",
          {{"3.3% 떼면", wonText(kMillion - calculatorTax(kMillion))}, {"부가세 10% 더하면", wonText(vatFromSupply(kMillion).totalKrw)}},
          std::nullopt};
}

ShowcaseCard quoteCard() {
  std::int64_t editing = quoteLineAmount("1", "300000");
  std::int64_t thumbnails = quoteLineAmount("3", "30000");
  // The lines are 300,000 and 90,000, so VAT is worked out once on 390,000 and not line by line.
  QuoteTotals totals = quoteTotals(editing + thumbnails, QuoteVatMode::separate);
  // The total is written in the contract form, with the plain won text as a fallback if that form
  // returns none.
  return {"quote",
          "예시: 영상 편집 1 × 300,000원, 썸네일 3 × 30,000원, 부가세 별도",
          {{"영상 편집", wonText(editing)},
           {"썸네일", wonText(thumbnails)},
           {"공급가액", wonText(totals.supplyKrw)},
           {"세액", wonText(totals.vatKrw)},
           {"합계 금액", koreanContractText(totals.totalKrw).value_or(wonText(totals.totalKrw))}},
          std::string("직인")};
}

ShowcaseCard pdfCard() {
  struct Part {
    const char* name;
    int pages;
  };
  const Part parts[] = {{"표지.pdf", 1}, {"계약서.pdf", 4}, {"영수증.pdf", 2}};
  ShowcaseCard card{"pdf-merge", "예시: 표지.pdf 1쪽 · 계약서.pdf 4쪽 · 영수증.pdf 2쪽", {}, std::nullopt};
  // Adds up to 1 + 4 + 2 = 7 pages for the merged file's line.
  int total = 0;
  for (const Part& p : parts) {
    card.lines.push_back({p.name, std::to_string(p.pages) + "쪽"});
    total += p.pages;
  }
  card.lines.push_back({"합친 파일.pdf", std::to_string(total) + "쪽"});
  card.lines.push_back({"처리한 곳", "이 기기 안에서 합쳤어요"});
  return card;
}

ShowcaseCard koreanAmountCard() {
  // Dereferenced without a test because the constant is seven digits, which koreanAmount accepts.
  KoreanAmount words = *koreanAmount("1250000");
  return {"krw-hangul", "예시: 1,250,000", {{"계약서 · 영수증", words.contract}, {"읽기", words.plain}, {"갖은자", words.daeja}}, std::nullopt};
}

}  // namespace

std::vector<ShowcaseCard> toolShowcase() { return {netCard(), targetCard(), taxCard(), quoteCard(), pdfCard(), koreanAmountCard()}; }

}  // namespace moasem
