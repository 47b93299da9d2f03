/*
 * Checks the lines read from pasted text and turns them into transfer entries and a workbook. Each
 * non-zero line becomes an entry with its account rewritten where it can be parsed, and doubts are
 * gathered as notes on the entry. When all entries exist they are compared for shared accounts,
 * and then the notes and the reading problems are merged into one list ordered by line. Notes do
 * not remove an entry: it still goes into the workbook, with its problems listed beside it.
 */
#include "outputs/bank/pasted_list.h"

#include <algorithm>

#include "base/text.h"
#include "engine/bank/account_issues.h"
#include "engine/bank/account_text.h"
#include "engine/common/date_text.h"
#include "outputs/bank/transfer_sheets.h"

namespace moasem {
namespace {

std::string lineLabel(std::size_t line) { return std::to_string(line) + "번째 줄"; }

PastedEntry entryOf(const PastedLine& line) {
  PastedEntry entry{line.line, line.text, line.name, trim(line.account), line.amount, {}};
  if (line.amount >= kPastedWonCap) entry.notes.push_back(kPastedAmountAtCap);
  ParsedAccount parsed = parseAccount(entry.account);
  // The holder is filled in before the account is formatted, so the rewritten text already
  // contains it. Text that does not parse stays as pasted and is still checked below.
  if (parsed.ok && !accountDigits(parsed.number).empty() && parsed.holder.empty()) {
    parsed.holder = entry.name;
    entry.notes.push_back(kPastedHolderFromName);
  }
  if (parsed.ok) entry.account = formatAccount(parsed.bank, parsed.number, parsed.holder);
  if (entry.account.empty()) {
    entry.notes.push_back(kPastedNoAccount);
  } else {
    for (auto& issue : accountIssues(entry.account)) entry.notes.push_back(std::move(issue));
  }
  return entry;
}

void noteSharedAccounts(std::vector<PastedEntry>& entries) {
  std::vector<NamedAccount> named;
  named.reserve(entries.size());
  // The line label tells apart two lines with the same name. Every entry is added, even one
  // without an account, because the index that comes back is used on `entries` directly.
  for (const auto& e : entries) named.push_back({e.name + "(" + lineLabel(e.line) + ")", e.account});
  for (const SharedAccount& shared : sharedAccounts(named)) {
    std::string others;
    for (const auto& name : shared.sharedWith) {
      if (!others.empty()) others += ", ";
      others += name;
    }
    entries[shared.index].notes.push_back(kPastedSharedAccount + others);
  }
}

}  // namespace

PastedTransferList checkPastedLines(const PastedReading& reading) {
  PastedTransferList list;
  for (const PastedLine& line : reading.lines) {
    if (line.amount == 0) {
      ++list.zeroCount;
      continue;
    }
    list.entries.push_back(entryOf(line));
    list.totalKrw += line.amount;
    if (!list.entries.back().account.empty()) ++list.withAccount;
  }
  // This has to wait until every entry is in the list, and has to come before the notes are copied
  // into the problems, or the shared-account notes would be missing there.
  noteSharedAccounts(list.entries);

  for (const auto& e : list.entries)
    for (const auto& note : e.notes) list.problems.push_back({e.line, e.name, e.text, note});
  for (const auto& p : reading.problems) list.problems.push_back(p);
  // A stable sort keeps the notes of one line in the order they were added.
  std::stable_sort(list.problems.begin(), list.problems.end(), [](const PastedProblem& a, const PastedProblem& b) { return a.line < b.line; });
  return list;
}

PastedTransferList readPastedTransferList(std::string_view text, std::string_view negativeReason) {
  return checkPastedLines(readPastedLines(text, negativeReason));
}

std::string pastedProblemText(const PastedProblem& problem) { return lineLabel(problem.line) + " · " + problem.name + ": " + problem.reason; }

std::string pastedProblemsHeading(std::size_t count) {
  if (count == 0) return "계좌에서 확인할 것이 없어요.";
  return "이체 전에 확인해 주세요 (" + std::to_string(count) + "개)";
}

std::string defaultTransferTitle(std::string_view today) {
  auto date = parseStoredDate(today);
  // An unreadable date leaves the month out of the title instead of failing.
  if (!date) return "정산";
  return std::to_string(date->month) + "월 정산";
}

std::string pastedListFileName(std::string_view today) {
  std::string digits;
  for (char c : today)
    if (c >= '0' && c <= '9') digits += c;
  return "대량이체-" + digits + ".xlsx";
}

xlsx::Workbook buildPastedListWorkbook(const PastedTransferList& list, const PastedListWorkbookOptions& options) {
  std::vector<TransferEntry> entries;
  entries.reserve(list.entries.size());
  for (const auto& e : list.entries) entries.push_back({e.name, e.account, e.amount, e.name});

  TransferSheetsOptions sheets;
  sheets.title = options.title;
  sheets.receiverMemo = options.receiverMemo;
  sheets.senderMemo = options.senderMemo;
  sheets.font = options.font;
  // Zero lines are added back: 5 entries and 2 zero lines show 7. Lines that could not be read are
  // not in this number; they appear among the problems.
  sheets.count = TransferSummaryLine{"붙여 넣은 줄 (0원 포함)", static_cast<std::int64_t>(list.entries.size()) + list.zeroCount, "0\"줄\""};
  if (list.zeroCount > 0) sheets.extra.push_back({"이체할 돈이 0원인 줄", list.zeroCount, "0\"줄 (목록에서 뺐어요)\""});
  for (const auto& p : list.problems) sheets.problems.push_back({lineLabel(p.line) + " · " + p.name, p.reason});
  return buildTransferSheets(entries, sheets);
}

}  // namespace moasem
