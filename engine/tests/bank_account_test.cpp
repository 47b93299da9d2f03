/*
 * Covers the path of a bank account written as free text: parseAccount splits it into bank, number
 * and holder, findBank maps the bank text to a table entry, accountIssues turns what is missing or
 * odd into warnings, and sharedAccounts compares the accounts of several people. Parsing comes
 * first for the later steps: text it cannot split gets a single warning and takes no part in the
 * comparison. The expected messages are compared in full, so a change of wording must be made here
 * too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/bank/account_issues.h"
#include "engine/bank/account_text.h"
#include "engine/bank/bank_table.h"

namespace moasem {
namespace {

TEST(BankAccountText, ParsesTheAccountForms) {
  struct Case {
    const char* text;
    const char* bank;
    const char* number;
    const char* holder;
    bool ok;
  };
  // ok needs both a bank and a number; the holder may be empty. The number is what divides plain
  // text: words before it are the bank, words after it the holder. Dashes let a short number
  // count, so 12-3456 is taken while a bare 12345 or 123 is not. With dots as separators, empty
  // pieces are dropped and the remaining holder pieces are joined by one space.
  const std::vector<Case> cases = {
      {"국민 123456-01-234567 가나다", "국민", "123456-01-234567", "가나다", true},
      {"국민은행 · 123456-01-234567 · 가나다", "국민은행", "123456-01-234567", "가나다", true},
      {"  신한·110-123-456789·홍 길동 ", "신한", "110-123-456789", "홍 길동", true},
      {"신한 · 110123456789 · 홍 · · 길동", "신한", "110123456789", "홍 길동", true},
      {"우리 · 1002-123-456789", "우리", "1002-123-456789", "", true},
      {"카카오 뱅크 3333-01-1234567 김 하나", "카카오 뱅크", "3333-01-1234567", "김 하나", true},
      {"농협 12-3456 이름", "농협", "12-3456", "이름", true},  // short dashed groups
      {"농협 123 12-3456", "농협 123", "12-3456", "", true},
      {"3333011234567 김하나", "", "3333011234567", "김하나", false},  // no bank
      {"국민 12345 홍길동", "", "", "", false},                        // no number
      {"그냥 메모", "", "", "", false},
      {"", "", "", "", false},
      {"   ", "", "", "", false},
  };
  for (const auto& c : cases) {
    ParsedAccount p = parseAccount(c.text);
    EXPECT_EQ(p.bank, c.bank) << c.text;
    EXPECT_EQ(p.number, c.number) << c.text;
    EXPECT_EQ(p.holder, c.holder) << c.text;
    EXPECT_EQ(p.ok, c.ok) << c.text;
  }
  EXPECT_EQ(accountDigits("123456-01-234567"), "12345601234567");
  // Parts are trimmed and blank ones are left out together with their separator, so an all-blank
  // account gives an empty string.
  EXPECT_EQ(formatAccount(" 국민 ", "123-45", ""), "국민 · 123-45");
  EXPECT_EQ(formatAccount("국민", "123-45", "가나다"), "국민 · 123-45 · 가나다");
  EXPECT_EQ(formatAccount("", " ", ""), "");
}

TEST(BankTable, FindsBanksByNameAliasOrPrefix) {
  struct Case {
    const char* text;
    const char* code;  // "" = not found
  };
  // Case, spaces, brackets and full-width letters do not matter for a match. Text too general to
  // name one bank must find nothing: 은행 is part of many names, and k begins both KB and K bank.
  const std::vector<Case> cases = {
      {"국민", "004"},
      {"국민은행", "004"},
      {"KB", "004"},
      {"kb국민은행", "004"},
      {"K bank", "089"},
      {"케이뱅크", "089"},
      {"kbank", "089"},
      {"iM뱅크", "031"},
      {"대구은행(iM뱅크)", "031"},
      {"[대구]", "031"},
      {"SC제일은행", "023"},
      {"제일", "023"},
      {"농협중앙회", "011"},
      {"NH농협", "011"},
      {"신한 은행", "088"},
      {"Shinhan", "088"},
      {"카카오뱅크", "090"},
      {"ＫＡＫＡＯ", "090"},
      {"토스", "092"},
      {"우체국", "071"},
      {"새마을금고", "045"},
      {"MG새마을", "045"},
      {"신용협동조합", "048"},
      {"씨티", "027"},
      {"없는은행", ""},
      {"", ""},
      {"은행", ""},
      {"k", ""},
  };
  for (const auto& c : cases) {
    const Bank* bank = findBank(c.text);
    if (*c.code == '\0') {
      EXPECT_EQ(bank, nullptr) << c.text;
    } else {
      // ASSERT leaves the test on a null pointer, which the next line would otherwise dereference.
      ASSERT_NE(bank, nullptr) << c.text;
      EXPECT_EQ(bank->code, c.code) << c.text;
    }
  }
  EXPECT_EQ(findBank("국민")->name, "국민은행");
  EXPECT_EQ(BANKS.front().name, "산업은행");
  EXPECT_EQ(BANKS.back().code, "092");
}

TEST(BankAccountIssues, WarnsAboutEachProblem) {
  // The sentence ends inside an open parenthesis; each case adds the text as typed, trimmed at the
  // ends, and closes it.
  const std::string unread = "계좌를 읽지 못했어요. 은행 · 계좌번호를 나눠 적어 주세요 (적힌 내용: ";
  const std::string noHolder = "예금주가 비어 있어요. 은행이 받는 분 이름과 맞춰 보지 못해요";
  auto digitsWarning = [](int n) {
    return "계좌번호가 " + std::to_string(n) + "자리예요. 은행 계좌번호는 보통 10~14자리라 빠지거나 더 붙은 숫자가 없는지 봐 주세요";
  };
  struct Case {
    const char* text;
    std::vector<std::string> issues;
  };
  // Lengths are tested on both sides of the accepted range: 10 and 16 digits pass, 9 and 17 are
  // warned about. The message speaks of 10 to 14 as usual, which is narrower than the check.
  // Several warnings come in the order bank, digits, holder. Unreadable text gives only its own
  // warning, and blank text gives none.
  const std::vector<Case> cases = {
      {"", {}},
      {"  ", {}},
      {"국민 123456-01-234567 가나다", {}},
      {"국민 · 1234567890 · 가", {}},        // 10 digits
      {"국민 · 1234567890123456 · 가", {}},  // 16 digits
      {"국민 · 123456789 · 가", {digitsWarning(9)}},
      {"국민 · 12345678901234567 · 가", {digitsWarning(17)}},
      {"국민 · 1234567890", {noHolder}},
      {"가상은행 · 1234567890 · 가", {"은행 이름을 알아보지 못했어요: 가상은행. 은행 코드 칸이 비어요"}},
      {"가상 · 12-34 ·", {"은행 이름을 알아보지 못했어요: 가상. 은행 코드 칸이 비어요", digitsWarning(4), noHolder}},
      {"그냥 메모", {unread + "그냥 메모)"}},
      {"국민 · 번호없음 · 가", {unread + "국민 · 번호없음 · 가)"}},
      {" · 1234567890 · 가", {unread + "· 1234567890 · 가)"}},
  };
  for (const auto& c : cases) EXPECT_EQ(accountIssues(c.text), c.issues) << c.text;
}

TEST(BankSharedAccounts, FindsTheSameAccountWrittenDifferently) {
  // The first three come down to the same digits, 12345601234567, at the same bank, although the
  // bank is written three ways and the number with dashes, bare or with spaces.
  std::vector<NamedAccount> entries = {
      {"가", "국민 123456-01-234567 가"},
      {"나", "국민은행 · 12345601234567 · 나"},
      {"다", "KB · 1234 5601 234567"},
      {"라", "신한 · 110-123-456789 · 라"},
      {"마", "가상 · 110-123-456789 · 마"},
      {"바", "가 상 · 110123456789 · 바"},
      {"사", ""},
      {"아", "그냥 메모"},
  };
  auto shared = sharedAccounts(entries);
  // Five of the eight entries share an account. 라 has no partner, 사 is blank and 아 cannot be read,
  // so these are left out.
  ASSERT_EQ(shared.size(), 5u);
  EXPECT_EQ(shared[0].name, "가");
  // The extra parentheses keep the commas inside the braces from being read as separate macro
  // arguments.
  EXPECT_EQ(shared[0].sharedWith, (std::vector<std::string>{"나", "다"}));
  EXPECT_EQ(shared[1].sharedWith, (std::vector<std::string>{"가", "다"}));
  EXPECT_EQ(shared[2].name, "다");
  EXPECT_EQ(shared[2].sharedWith, (std::vector<std::string>{"가", "나"}));
  // the same digits at another bank are another account; an unknown bank
  // is keyed by its normalised text, so its spacing does not matter
  EXPECT_EQ(shared[3].name, "마");
  EXPECT_EQ(shared[3].sharedWith, std::vector<std::string>{"바"});
  // index is the position in the input, counted from 0: 바 is the fifth result but entry 5 of the
  // list.
  EXPECT_EQ(shared[4].index, 5u);
}

}  // namespace
}  // namespace moasem
