/*
 * Gathers settlement rows into bank transfers and raises the checks on them. buildRecipients pays
 * a BJ directly or folds the row into its agency's recipient, and adds the agency fee once all
 * rows are in. annotateRecipients then adds notes and account checks, taxChecks reads the finished
 * amounts, and agencyFeeSaved compares the fees with what P2P money would have added. Account
 * texts are read through a per-thread memo, as the same ones come back at each recalculation.
 */
#include "engine/payout/recipients.h"

#include <algorithm>
#include <unordered_map>

#include "base/text.h"
#include "engine/bank/account_issues.h"
#include "engine/common/won_text.h"
#include "engine/payout/payout_labels.h"
#include "engine/payout/text_memo.h"

namespace moasem {
namespace {

Recipient agencyRecipient(const SettlementContext& ctx, const Agency& agency) {
  Recipient r;
  r.name = trim(agency.name);
  r.kind = "agency";
  r.taxMode = agency.taxMode;
  r.taxModeLabel = std::string(taxModeLabel(agency.taxMode));
  r.account = agency.account;
  r.bizNo = agency.bizNo;
  r.note = agency.note.value_or("");
  // The agency's own rate wins, even when it is 0, then the season default, then 0. Passing
  // through basis points holds it to 0–100 with two decimals, so 12.346 becomes 12.35.
  double pct = agency.feePct ? *agency.feePct : ctx.config.defaultAgencyFeePct.value_or(0);
  r.agencyFeePct = static_cast<double>(basisPoints(pct)) / 100;
  return r;
}

Recipient individualRecipient(const SettlementRow& row) {
  Recipient r;
  r.name = row.payee;
  r.kind = "individual";
  r.members = {row.name};
  r.taxMode = row.taxMode;
  r.taxModeLabel = row.taxModeLabel;
  r.account = row.account;
  r.bizNo = row.bizNo;
  r.note = row.note;
  r.preTaxKrw = row.preTaxKrw;
  r.vatKrw = row.vatKrw;
  r.withholdingKrw = row.incomeTax + row.localTax;
  r.transferKrw = row.netPay;
  return r;
}

// Call once per agency, after its last row: the fee and its tax are added to totals that already
// hold the members' pay, so a second call would pay them twice.
void settleAgencyFee(const SettlementContext& ctx, Recipient& r) {
  std::vector<AgencyFeePart> parts;
  for (auto& part : r.agencyFeeParts)
    if (part.baseKrw != 0 || part.p2pKrw != 0) parts.push_back(std::move(part));
  // An agency without fee base or P2P money still keeps one part, listing all members at the
  // agency's rate.
  if (parts.empty()) parts.push_back(AgencyFeePart{r.agencyFeePct, r.members, 0, 0, 0});
  r.agencyFeeKrw = 0;
  for (auto& part : parts) {
    // Each rate is rounded once on its members' summed base, not per member: three bases of 105 at
    // 10 percent give 32, not 3 × 11 = 33.
    part.feeKrw = agencyFeeOf(part.baseKrw, part.pct);
    r.agencyFeeKrw += part.feeKrw;
  }
  if (parts.size() == 1) r.agencyFeePct = parts.front().pct;
  r.agencyFeeParts = std::move(parts);
  switch (r.taxMode) {
    case TaxMode::vat10: {
      // VAT comes on top of the fee: a fee of 1,000 adds 100 VAT and 1,100 to the transfer.
      std::int64_t vat = vatOf(r.agencyFeeKrw);
      r.vatKrw += vat;
      r.transferKrw += r.agencyFeeKrw + vat;
      break;
    }
    case TaxMode::withholding33: {
      std::int64_t tax = withholdingOf(r.agencyFeeKrw, *ctx.taxRule).total();
      r.withholdingKrw += tax;
      r.transferKrw += r.agencyFeeKrw - tax;
      break;
    }
    case TaxMode::none: r.transferKrw += r.agencyFeeKrw; break;
  }
}

bool hasAccount(const Recipient& r) { return !trimView(r.account).empty(); }

// The settlement is recomputed on every keystroke of a rate or amount, while
// the account texts stay as they are; reading them is the dearest part of the
// recipients' checks. So the warnings of each text, and the shared accounts of
// the last list of payees, are remembered (per thread; a pure function's
// results, so nothing but the time changes).
struct AccountMemo {
  TextMemo<std::vector<std::string>> issues;
  std::string sharedKey;
  std::vector<SharedAccount> shared;  // indices into the payees of that key
};

AccountMemo& accountMemo() {
  thread_local AccountMemo memo;
  return memo;
}

const std::vector<std::string>& issuesOf(const std::string& account) {
  constexpr std::size_t kMostRemembered = 4096;
  AccountMemo& memo = accountMemo();
  if (const auto* known = memo.issues.find(account)) return *known;
  // The memo is emptied whole at the limit. The reference returned points into it, so finish with
  // it before the next call.
  if (memo.issues.size() >= kMostRemembered) memo.issues.clear();
  return memo.issues.add(account, accountIssues(account));
}

// The shared accounts among the payees (recipients by index).
const std::vector<SharedAccount>& sharedAccountsOf(const std::vector<Recipient>& recipients, const std::vector<std::size_t>& payees) {
  // The separators keep name and account apart, so "ab" with "c" does not match "a" with "bc".
  // Order counts too, as the results hold positions in this list.
  std::string key;
  for (std::size_t i : payees) {
    key += recipients[i].name;
    key += '\x1f';
    key += recipients[i].account;
    key += '\x1e';
  }
  AccountMemo& memo = accountMemo();
  if (key != memo.sharedKey) {
    std::vector<NamedAccount> entries;
    entries.reserve(payees.size());
    for (std::size_t i : payees) entries.push_back({recipients[i].name, recipients[i].account});
    memo.shared = sharedAccounts(entries);
    memo.sharedKey = std::move(key);
  }
  return memo.shared;
}

}  // namespace

std::vector<Recipient> buildRecipients(const SettlementContext& ctx, const std::vector<SettlementRow>& rows,
                                       const std::vector<const Agency*>& agencies) {
  std::vector<Recipient> recipients;
  recipients.reserve(rows.size());
  std::unordered_map<const Agency*, std::size_t> agencyIndex;  // one entry per trimmed name
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const SettlementRow& row = rows[i];
    // agencies must hold one entry per row, in the same order.
    const Agency* agency = agencies[i];
    if (agency && row.payee != row.name) {
      // The index is taken before the push, so a new agency's slot is the place its recipient gets
      // just below.
      auto [slot, fresh] = agencyIndex.try_emplace(agency, recipients.size());
      if (fresh) recipients.push_back(agencyRecipient(ctx, *agency));
      Recipient& r = recipients[slot->second];
      r.members.push_back(row.name);
      r.preTaxKrw += row.preTaxKrw;
      r.agencyFeeBaseKrw += row.agencyFeeBaseKrw;
      std::int64_t p2p = row.baseKrw - row.agencyFeeBaseKrw;
      r.agencyFeeP2pKrw += p2p;
      std::int64_t bp = basisPoints(row.agencyFeePct);
      // Compared as basis points, so 10 and 10.001 share a part.
      auto part = std::find_if(r.agencyFeeParts.begin(), r.agencyFeeParts.end(), [&](const AgencyFeePart& p) { return basisPoints(p.pct) == bp; });
      if (part == r.agencyFeeParts.end()) {
        r.agencyFeeParts.push_back(AgencyFeePart{row.agencyFeePct, {}, 0, 0, 0});
        part = r.agencyFeeParts.end() - 1;
      }
      part->members.push_back(row.name);
      part->baseKrw += row.agencyFeeBaseKrw;
      part->p2pKrw += p2p;
      r.vatKrw += row.vatKrw;
      r.withholdingKrw += row.incomeTax + row.localTax;
      r.transferKrw += row.netPay;
    } else if (row.netPay != 0) {
      // Here netPay may also be negative; annotateRecipients marks such a recipient for recovery.
      recipients.push_back(individualRecipient(row));
    }
  }
  for (auto& r : recipients)
    if (r.kind == "agency") settleAgencyFee(ctx, r);
  return recipients;
}

// Run once per list, since notes are appended to the recipients.
std::vector<SettlementCheck> annotateRecipients(std::vector<Recipient>& recipients) {
  std::vector<std::size_t> payableIndex;
  for (std::size_t i = 0; i < recipients.size(); ++i)
    if (recipients[i].transferKrw > 0 && hasAccount(recipients[i])) payableIndex.push_back(i);
  // Pointers into the memo's shared list; they hold through the loop below because issuesOf
  // changes only the memo's other part.
  std::vector<const std::vector<std::string>*> sharedWith(recipients.size(), nullptr);
  // index counts within payableIndex, not recipients, so it is mapped back: with payees 0 and 3,
  // index 1 means recipient 3.
  for (const auto& shared : sharedAccountsOf(recipients, payableIndex)) sharedWith[payableIndex[shared.index]] = &shared.sharedWith;

  std::vector<SettlementCheck> checks;
  for (std::size_t i = 0; i < recipients.size(); ++i) {
    Recipient& r = recipients[i];
    if (r.kind == "agency") {
      r.autoNotes.push_back("소속 " + std::to_string(r.members.size()) + "명 합산");
      if (r.agencyFeeP2pKrw > 0) r.autoNotes.push_back("P2P 사이트 후원 " + groupedDigits(r.agencyFeeP2pKrw) + "원은 엔터피 없음");
    }
    if (r.transferKrw > 0 && !hasAccount(r)) {
      r.autoNotes.push_back("계좌 미입력");
      checks.push_back({"계좌없음", r.name, r.transferKrw, "계좌가 없어 은행 대량이체 파일에 빈 칸으로 들어가요"});
    }
    if (r.transferKrw < 0) r.autoNotes.push_back("회수 필요 (공제 초과)");
    if (r.transferKrw > 0 && hasAccount(r)) {
      for (const auto& issue : issuesOf(r.account)) checks.push_back({"계좌확인", r.name, r.transferKrw, issue});
      if (sharedWith[i] && !sharedWith[i]->empty()) {
        const auto& others = *sharedWith[i];
        std::string names;
        for (std::size_t k = 0; k < others.size(); ++k) names += (k ? ", " : "") + others[k];
        checks.push_back({"계좌확인", r.name, r.transferKrw, names + "와(과) 같은 계좌예요. 한 계좌로 따로따로 보내게 돼요"});
      }
    }
  }
  return checks;
}

std::vector<SettlementCheck> taxChecks(const std::vector<Recipient>& recipients, const std::vector<SettlementRow>& rows) {
  std::vector<SettlementCheck> checks;
  for (const auto& r : recipients)
    if (r.kind == "individual" && r.taxMode == TaxMode::none && r.transferKrw > 0)
      checks.push_back({"세금확인", r.name, r.transferKrw,
                        "세금 없이 보내요. 개인(면세 인적용역)에게 주는 돈이면 3.3% 원천징수, 사업자면 부가세 10% "
                        "대상이에요. 일부러 뺀 거면 그대로 두세요"});
  // Agencies with no fee are skipped: the tax in question is the one on the fee, so the check
  // carries the fee as its amount.
  for (const auto& r : recipients)
    if (r.kind == "agency" && r.taxMode == TaxMode::withholding33 && r.agencyFeeKrw > 0)
      checks.push_back({"세금확인", r.name, r.agencyFeeKrw,
                        "엔터피에서도 3.3%를 떼요. 엔터가 법인이거나 과세사업자면 원천징수가 아니라 "
                        "세금계산서(부가세 10%)로 처리해요"});
  // Read from the rows, as recipients no longer show how much of the money is prizes.
  for (const auto& row : rows)
    if (row.prizeTotal > 0 && row.taxMode == TaxMode::withholding33)
      checks.push_back({"세금확인", row.name, row.prizeTotal,
                        "순위 상금도 사업소득 3.3%로 계산했어요. 대회 상금처럼 주는 돈이면 기타소득일 수 있어 "
                        "세무사 확인이 필요해요"});
  return checks;
}

std::int64_t agencyFeeSaved(const std::vector<Recipient>& recipients) {
  std::int64_t saved = 0;
  // Individuals have no parts and add 0. A part with base 100,000 and P2P 50,000 at 10 percent
  // adds 15,000 − 10,000 = 5,000.
  for (const auto& r : recipients)
    for (const auto& part : r.agencyFeeParts) saved += agencyFeeOf(part.baseKrw + part.p2pKrw, part.pct) - part.feeKrw;
  return saved;
}

}  // namespace moasem
