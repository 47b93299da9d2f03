/*
 * Writes a settlement's recipients as CSV, one row for each, including those on hold. Free text
 * goes through one cleaning and quoting step, while amounts are written directly as numbers.
 * Accounts are split into bank, number and holder where they can be parsed.
 */
#include "outputs/bank/transfer_csv.h"

#include "base/text.h"
#include "engine/bank/account_text.h"
#include "engine/bank/bank_table.h"
#include "engine/season/paid_marks_key.h"

namespace moasem {
namespace {

// Spreadsheet programs may run a cell that begins with one of these as a formula.
bool startsFormula(std::string_view text) {
  if (text.empty()) return false;
  char c = text.front();
  return c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r';
}

std::string quotedField(std::string_view text) {
  if (text.find_first_of("\",\r\n") == std::string_view::npos) return std::string(text);
  std::string out = "\"";
  for (char c : text) {
    // A quote inside a quoted field is doubled: a"b becomes "a""b".
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

std::string joinNonEmpty(std::initializer_list<std::string_view> parts, std::string_view separator) {
  std::string out;
  for (std::string_view p : parts) {
    if (p.empty()) continue;
    if (!out.empty()) out += separator;
    out += p;
  }
  return out;
}

std::string joined(const std::vector<std::string>& items, std::string_view separator) {
  std::string out;
  for (const auto& item : items) {
    if (!out.empty()) out += separator;
    out += item;
  }
  return out;
}

}  // namespace

std::string csvTextField(std::string_view raw) {
  // Control characters go first, so the formula test sees the character that will really lead the
  // cell. Quoting comes last and encloses the added apostrophe: =1,2 becomes "'=1,2".
  const std::string text = withoutControlCharacters(raw);
  return quotedField(startsFormula(text) ? "'" + text : text);
}

std::string buildTransferCsv(const SettlementResult& result, const RecipientHolds& holds) {
  std::string out = "\xEF\xBB\xBF";
  auto endLine = [&](const std::vector<std::string>& fields) {
    out += joined(fields, ",");
    out += "\r\n";
  };
  endLine(std::vector<std::string>(TRANSFER_HEADERS.begin(), TRANSFER_HEADERS.end()));
  for (const Recipient& r : result.recipients) {
    ParsedAccount account = parseAccount(r.account);
    std::string bank, number, holder;
    if (account.ok) {
      const Bank* known = findBank(account.bank);
      // The bank table's own name replaces the written one; an unknown bank keeps the text from
      // the account.
      bank = known != nullptr ? std::string(known->name) : account.bank;
      number = account.number;
      holder = account.holder;
    } else {
      // An account that cannot be parsed goes whole into the number column, so its text is not
      // lost.
      number = r.account;
    }
    std::string holdNote;
    // A hold does not remove the row or change its amounts; the reason is put in front of the
    // recipient's own note.
    if (const HoldMark* hold = holds.find(recipientKey(r))) holdNote = "지급 보류: " + hold->reason;
    bool agency = r.kind == "agency";
    // The values must follow the order of TRANSFER_HEADERS, as position alone ties them to their
    // headings. Amounts skip csvTextField, which would put an apostrophe before a negative number
    // and turn it into text.
    endLine({csvTextField(r.name), agency ? "엔터" : "개인", csvTextField(agency ? joined(r.members, " · ") : std::string()), csvTextField(bank),
             csvTextField(number), csvTextField(holder), std::to_string(r.transferKrw), std::to_string(r.preTaxKrw), std::to_string(r.agencyFeeKrw),
             std::to_string(r.vatKrw), std::to_string(r.withholdingKrw), csvTextField(r.bizNo),
             csvTextField(joinNonEmpty({holdNote, r.note}, " · "))});
  }
  return out;
}

}  // namespace moasem
