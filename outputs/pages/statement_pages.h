#pragma once
// Self-contained statement pages (one HTML file, styles inside, no script,
// no external resource) that show one payee how its amount was computed.

#include <string>
#include <string_view>
#include <vector>

#include "engine/payout/payout_types.h"
#include "outputs/pages/page_context.h"

namespace moasem {

// The confirmation page ("확인용 페이지") of one recipient: an agency with
// each member's calculation, or an individual.
std::string buildSharePage(const SettlementResult& result, const Recipient& recipient, const PageContext& context);
// The recipient a page is asked for: the one with that recipient key
// ("엔터 · {name}" for an agency, the name for an individual), else the first
// one of that name (an agency asked by its bare name); null when none.
const Recipient* statementRecipient(const SettlementResult& result, std::string_view keyOrName);
// The page of statementRecipient; UserError when there is none.
std::string buildSharePage(const SettlementResult& result, std::string_view keyOrName, const PageContext& context);

// The broadcaster page ("BJ용 정산서"): one row's own calculation, without
// agency fee, company share or other broadcasters. UserError when the name is
// not a row other than the unassigned group and the representative.
std::string buildBjPage(const SettlementResult& result, std::string_view name, const PageContext& context);

// Rows that get a broadcaster page in the export: neither unassigned nor
// representative, with a non-zero net pay or a positive gross.
std::vector<const SettlementRow*> bjPageRows(const SettlementResult& result);

// Rows paid to the recipient (payee is its name and it lists them).
std::vector<const SettlementRow*> recipientMembers(const SettlementResult& result, const Recipient& recipient);

}  // namespace moasem
