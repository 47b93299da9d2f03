/*
 * Checks how a stored account text is split into bank, number and holder, how it is shown, and
 * which hint the account editor gives. Both tests run a table of cases through one function each,
 * accountForm and accountEditorHint, and the cases do not depend on each other.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/bank/account_form.h"

namespace moasem {
namespace {

TEST(AccountForm, FieldsAndDisplayForms) {
  struct Case {
    const char* text;
    const char* bank;
    const char* number;
    const char* holder;
    bool oldOneLine;
    const char* shortForm;
    const char* fullForm;
  };
  // The short form keeps the last four digits with dashes dropped, so "3333-01" ends in 3301, and
  // a three-digit number shows whole. Empty parts vanish from the full form. Text with neither a
  // separator nor a number stays whole and sets oldOneLine, while blank text gives empty fields
  // without that flag.
  const std::vector<Case> cases = {
      {"국민 · 123-456-789012 · 바다", "국민은행", "123-456-789012", "바다", false, "국민은행 ···9012", "국민은행 · 123-456-789012 · 바다"},
      {"국민 123456-01-234567 가나다", "국민은행", "123456-01-234567", "가나다", false, "국민은행 ···4567", "국민은행 · 123456-01-234567 · 가나다"},
      {"K bank · 1002003004 · 김", "케이뱅크", "1002003004", "김", false, "케이뱅크 ···3004", "케이뱅크 · 1002003004 · 김"},
      {"iM뱅크 · 504-10-123456-7", "대구은행(iM뱅크)", "504-10-123456-7", "", false, "대구은행(iM뱅크) ···4567",
       "대구은행(iM뱅크) · 504-10-123456-7"},
      {"동네금고 · 123 · 바다", "동네금고", "123", "바다", false, "동네금고 ···123", "동네금고 · 123 · 바다"},
      {"국민은행 가나다", "", "", "", true, "적어 둔 계좌", "국민은행 가나다"},
      {"  신한 이하늘 계좌 나중에 ", "", "", "", true, "적어 둔 계좌", "신한 이하늘 계좌 나중에"},
      {"국민 ·  · 바다", "국민은행", "", "바다", false, "국민은행 · 번호 없음", "국민은행 · 바다"},
      {" ·  · 바다", "", "", "바다", false, "은행 없음 · 번호 없음", "바다"},
      {" · 3333-01 · ", "", "3333-01", "", false, "은행 없음 ···3301", "3333-01"},
      {"", "", "", "", false, "", ""},
      {"   ", "", "", "", false, "", ""},
  };
  // Each check prints the input text, because a failure in a loop would not tell which row broke.
  for (const Case& c : cases) {
    AccountForm form = accountForm(c.text);
    EXPECT_EQ(form.fields.bank, c.bank) << c.text;
    EXPECT_EQ(form.fields.number, c.number) << c.text;
    EXPECT_EQ(form.fields.holder, c.holder) << c.text;
    EXPECT_EQ(form.oldOneLine, c.oldOneLine) << c.text;
    EXPECT_EQ(form.shortForm, c.shortForm) << c.text;
    EXPECT_EQ(form.fullForm, c.fullForm) << c.text;
  }
}

TEST(AccountForm, EditorHintFirstThatApplies) {
  struct Case {
    const char* stored;
    AccountFields fields;
    bool numberLeft;
    std::optional<AccountHint> hint;
  };
  const AccountFields empty;
  // An unknown bank name is reported before a short number. The length hint needs numberLeft: the
  // same "1234" gives the bank code without it and a warning with it. Digits are counted without
  // dashes, so 110-123-456 has 9 and warns; 10 and 16 pass, 17 warns again.
  const std::vector<Case> cases = {
      {"국민은행 가나다", empty, false,
       AccountHint{"예전에 한 줄로 적은 계좌: 「국민은행 가나다」 · 은행 · 계좌번호 · 예금주로 나눠 적어 주세요", false}},
      // Once a field is typed the old text no longer shows.
      {"국민은행 가나다", {"", "", "가"}, false, std::nullopt},
      {"", {"없는은행", "123", ""}, true, AccountHint{"은행 이름을 찾지 못했어요. 대량이체 파일에 은행 코드가 비어요", true}},
      {"", {"국민은행", "1234", ""}, false, AccountHint{"국민은행 · 은행 코드 004", false}},
      {"", {"국민은행", "1234", ""}, true, AccountHint{"계좌번호가 4자리예요. 은행 계좌번호는 보통 10~14자리예요", true}},
      {"", {"신한은행", "110-123-456", ""}, true, AccountHint{"계좌번호가 9자리예요. 은행 계좌번호는 보통 10~14자리예요", true}},
      {"", {"신한은행", "110-123-4567", ""}, true, AccountHint{"신한은행 · 은행 코드 088", false}},
      {"", {"신한은행", "1234567890123456", ""}, true, AccountHint{"신한은행 · 은행 코드 088", false}},
      {"", {"신한은행", "12345678901234567", ""}, true, AccountHint{"계좌번호가 17자리예요. 은행 계좌번호는 보통 10~14자리예요", true}},
      {"", {"", "1234", ""}, true, AccountHint{"계좌번호가 4자리예요. 은행 계좌번호는 보통 10~14자리예요", true}},
      {"", {"", "", "바다"}, true, std::nullopt},
      {"", empty, true, std::nullopt},
  };
  for (const Case& c : cases) {
    std::optional<AccountHint> hint = accountEditorHint(c.stored, c.fields, c.numberLeft);
    // This must stop the test on a mismatch, since the lines below read both hints. The continue
    // covers rows where neither side has one.
    ASSERT_EQ(hint.has_value(), c.hint.has_value()) << c.stored << " / " << c.fields.bank << " / " << c.fields.number;
    if (!hint) continue;
    EXPECT_EQ(hint->text, c.hint->text);
    EXPECT_EQ(hint->warning, c.hint->warning) << hint->text;
  }
}

}  // namespace
}  // namespace moasem
