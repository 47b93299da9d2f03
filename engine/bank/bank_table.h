#pragma once
// The Korean banks with their three-digit transfer codes, and finding the
// bank a typed name means.

#include <array>
#include <string>
#include <string_view>

namespace moasem {

struct Bank {
  std::string_view name;
  std::string_view code;
  std::array<std::string_view, 2> aliases;  // an empty second alias: only one
};

inline constexpr std::array<Bank, 22> BANKS = {{
    {"산업은행", "002", {"산업", "KDB"}},     {"기업은행", "003", {"기업", "IBK"}},      {"국민은행", "004", {"국민", "KB"}},
    {"수협은행", "007", {"수협", "SH"}},      {"농협은행", "011", {"농협", "NH"}},       {"우리은행", "020", {"우리", ""}},
    {"SC제일은행", "023", {"SC", "제일"}},    {"한국씨티은행", "027", {"씨티", "citi"}}, {"대구은행(iM뱅크)", "031", {"대구", "iM"}},
    {"부산은행", "032", {"부산", ""}},        {"광주은행", "034", {"광주", ""}},         {"제주은행", "035", {"제주", ""}},
    {"전북은행", "037", {"전북", ""}},        {"경남은행", "039", {"경남", ""}},         {"새마을금고", "045", {"새마을", "MG"}},
    {"신협", "048", {"신용협동조합", ""}},    {"우체국", "071", {"우정사업본부", ""}},   {"하나은행", "081", {"하나", ""}},
    {"신한은행", "088", {"신한", "shinhan"}}, {"케이뱅크", "089", {"케이", "K bank"}},   {"카카오뱅크", "090", {"카카오", "kakao"}},
    {"토스뱅크", "092", {"토스", "toss"}},
}};

// NFKC, lower case, white space and ( ) [ ] removed, the words 은행 and 뱅크
// removed: "K bank" and "케이뱅크" both become a key of 케이뱅크.
std::string normalizeBankText(std::string_view text);

// An exact match of a normalised name or alias (the first bank listed for
// it), else the bank whose key of at least two characters is the longest
// prefix of the text, else none.
const Bank* findBank(std::string_view text);

}  // namespace moasem
