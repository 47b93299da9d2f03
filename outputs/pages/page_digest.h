#pragma once
// Whether a shared page is out of date: the page built with the date
// "0000-00-00" instead of its making date, hashed. Two settlements that give
// the same page text (apart from the date) give the same digest.

#include <functional>
#include <string>
#include <string_view>

#include "engine/payout/payout_types.h"
#include "outputs/pages/page_context.h"

namespace moasem {

// Hashes the undated page text. The default is cyrb53Hex (16 hex digits),
// the digest stored with share links; a caller may pass another (a SHA-256
// from its crypto service, for example).
using PageDigestFunction = std::function<std::string(std::string_view pageText)>;

std::string undatedSharePage(const SettlementResult& result, const Recipient& recipient, const PageContext& context);
std::string undatedBjPage(const SettlementResult& result, std::string_view name, const PageContext& context);

std::string sharePageDigest(const SettlementResult& result, const Recipient& recipient, const PageContext& context,
                            const PageDigestFunction& digest = {});
std::string bjPageDigest(const SettlementResult& result, std::string_view name, const PageContext& context, const PageDigestFunction& digest = {});

}  // namespace moasem
