/*
 * Keeps no data members: calls work from their arguments and from ICU objects shared across the
 * process.
 */
#pragma once
// TextServices over ICU (normalisation, case, Korean collation) and iconv
// (legacy encodings).

#include "base/services.h"

namespace moasem {

class IcuTextServices final : public TextServices {
 public:
  std::string nfkc(std::string_view text) const override;
  std::string nfc(std::string_view text) const override;
  std::string lower(std::string_view text) const override;
  int collate(std::string_view a, std::string_view b) const override;
  // Position i of the result holds the index in `texts` of the i-th text in sorted order.
  std::vector<std::size_t> collationOrder(const std::vector<std::string>& texts) const override;
  std::string decode(ByteView bytes, LegacyEncoding encoding) const override;
  std::vector<std::uint32_t> graphemeLengths(std::string_view text) const override;
};

}  // namespace moasem
