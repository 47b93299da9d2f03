/*
 * Hashes statement pages with their making date blanked, so that rebuilding the same content on
 * another day gives the same digest. The text comes from the builders of the real pages, so a
 * change to their wording or styles shows in the hashed text too.
 */
#include "outputs/pages/page_digest.h"

#include "outputs/pages/page_hashes.h"
#include "outputs/pages/statement_pages.h"

namespace moasem {
namespace {

PageContext undated(const PageContext& context) {
  // Works on a copy, so the caller's context keeps its date. Round dates are left in and still
  // count.
  PageContext copy = context;
  copy.madeOn = "0000-00-00";
  return copy;
}

// An empty function object selects the default hash; calling it would throw.
std::string hashWith(const PageDigestFunction& digest, const std::string& text) { return digest ? digest(text) : cyrb53Hex(text); }

}  // namespace

std::string undatedSharePage(const SettlementResult& result, const Recipient& recipient, const PageContext& context) {
  return buildSharePage(result, recipient, undated(context));
}

std::string undatedBjPage(const SettlementResult& result, std::string_view name, const PageContext& context) {
  return buildBjPage(result, name, undated(context));
}

std::string sharePageDigest(const SettlementResult& result, const Recipient& recipient, const PageContext& context,
                            const PageDigestFunction& digest) {
  return hashWith(digest, undatedSharePage(result, recipient, context));
}

std::string bjPageDigest(const SettlementResult& result, std::string_view name, const PageContext& context, const PageDigestFunction& digest) {
  return hashWith(digest, undatedBjPage(result, name, context));
}

}  // namespace moasem
