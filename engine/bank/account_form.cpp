/*
 * Prepares an account text for display and editing. accountForm tells a one-line text that cannot
 * be split from one that can, and fills either the plain text or the three fields with their short
 * and full forms. accountEditorHint looks at the fields being edited together with the stored text
 * and returns at most one line. Both share isOldOneLineAccount, so they agree on what counts as an
 * old text.
 */
#include "engine/bank/account_form.h"

#include "base/text.h"
#include "engine/bank/account_text.h"
#include "engine/bank/bank_table.h"

namespace moasem {
namespace {

constexpr std::string_view kMiddleDot = "\u00B7";

// The table's name of a bank when it knows the text, else the text.
std::string tableName(const std::string& bank) {
  // An empty name returns before the lookup, so it stays empty.
  if (bank.empty()) return {};
  const Bank* found = findBank(bank);
  return found ? std::string(found->name) : bank;
}

}  // namespace

bool isOldOneLineAccount(std::string_view text) {
  std::string_view trimmed = trimView(text);
  return !trimmed.empty() && trimmed.find(kMiddleDot) == std::string_view::npos && !parseAccount(trimmed).ok;
}

AccountForm accountForm(std::string_view text) {
  AccountForm form;
  std::string_view trimmed = trimView(text);
  if (trimmed.empty()) return form;
  if (isOldOneLineAccount(trimmed)) {
    form.oldOneLine = true;
    form.shortForm = "적어 둔 계좌";
    form.fullForm = std::string(trimmed);
    return form;
  }
  ParsedAccount parsed = parseAccount(trimmed);
  // The number keeps its written form; only the short form reduces it to digits.
  form.fields = {tableName(parsed.bank), parsed.number, parsed.holder};
  const std::string shownBank = form.fields.bank.empty() ? "은행 없음" : form.fields.bank;
  std::string digits = accountDigits(parsed.number);
  // Shows at most the last four digits: 1234567 gives "···4567", and a number of four or fewer
  // digits is shown whole.
  if (!digits.empty()) form.shortForm = shownBank + " ···" + digits.substr(digits.size() > 4 ? digits.size() - 4 : 0);
  else if (!parsed.bank.empty() || !parsed.holder.empty()) form.shortForm = shownBank + " · 번호 없음";
  form.fullForm = formatAccount(form.fields.bank, form.fields.number, form.fields.holder);
  return form;
}

std::optional<AccountHint> accountEditorHint(std::string_view stored, const AccountFields& fields, bool numberLeft) {
  std::string_view number = trimView(fields.number);
  bool empty = trimView(fields.bank).empty() && number.empty() && trimView(fields.holder).empty();
  // The old text is quoted only while all three fields are blank; once one is filled, the checks
  // below take over.
  if (empty && isOldOneLineAccount(stored)) {
    return AccountHint{"예전에 한 줄로 적은 계좌: 「" + std::string(trimView(stored)) + "」 · 은행 · 계좌번호 · 예금주로 나눠 적어 주세요", false};
  }
  const Bank* bank = trimView(fields.bank).empty() ? nullptr : findBank(fields.bank);
  // Comes before the digit check, so an unknown bank hides a wrong length until it is corrected.
  if (!trimView(fields.bank).empty() && !bank) return AccountHint{"은행 이름을 찾지 못했어요. 대량이체 파일에 은행 코드가 비어요", true};
  std::size_t digits = accountDigits(fields.number).size();
  // Waiting for `numberLeft` avoids a warning while the number is still being typed. Text without
  // a digit counts as 0 digits and warns too.
  if (numberLeft && !number.empty() && (digits < 10 || digits > 16))
    return AccountHint{"계좌번호가 " + std::to_string(digits) + "자리예요. 은행 계좌번호는 보통 10~14자리예요", true};
  if (bank) return AccountHint{std::string(bank->name) + " · 은행 코드 " + std::string(bank->code), false};
  return std::nullopt;
}

}  // namespace moasem
