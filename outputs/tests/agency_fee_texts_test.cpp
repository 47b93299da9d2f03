/*
 * Checks the agency fee's rate and formula texts against a table of fee parts: none, one and
 * several. The label of a case is printed when it fails.
 */
#include <gtest/gtest.h>

#include "outputs/common/agency_fee_texts.h"

namespace moasem {
namespace {

// The statement, the share page and the printed page all read these texts.
TEST(AgencyFeeTexts, RateAndFormulaFollowTheFeeParts) {
  struct Case {
    const char* label;
    std::vector<AgencyFeePart> parts;
    const char* rate;
    const char* formula;
  } cases[] = {
      {"no parts: the agency's own percent", {}, "12.5%", "1,234,000원 × 12.5%"},
      {"one part: its percent", {{10, {"가"}, 290000, 0, 29000}}, "10%", "290,000원 × 10%"},
      {"several parts", {{10, {"가"}, 2000, 0, 200}, {12.5, {"나"}, 800, 0, 100}}, "BJ마다", "2,000원 × 10% + 800원 × 12.5%"},
  };
  for (const auto& c : cases) {
    Recipient agency;
    agency.kind = "agency";
    // The agency's own 12.5% and 1,234,000 are set in every case, so the cases with parts also
    // prove that the parts take precedence over them.
    agency.agencyFeePct = 12.5;
    agency.agencyFeeBaseKrw = 1234000;
    agency.agencyFeeParts = c.parts;
    EXPECT_EQ(agencyFeeRateText(agency), c.rate) << c.label;
    EXPECT_EQ(agencyFeeFormulaText(agency), c.formula) << c.label;
  }
}

}  // namespace
}  // namespace moasem
