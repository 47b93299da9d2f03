#pragma once
// The frame every statement page shares: head, heading, date and footer.

#include <string>
#include <vector>

#include "engine/payout/payout_types.h"
#include "outputs/pages/page_context.h"

namespace moasem {

// "{season title} · {round} {M}/{D} · …" over the rounds the members have lines in.
std::string pageSubTitle(const PageContext& context, const std::vector<const SettlementRow*>& members);

// The whole document; `blocks` is the already escaped body between the header
// and the footer.
std::string renderPageDocument(const std::string& name, const PageContext& context, const std::string& subTitle, const std::string& blocks);

}  // namespace moasem
