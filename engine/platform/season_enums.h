#pragma once
// The enumerations of the season settings, with their stored texts.

#include <optional>
#include <string_view>

namespace moasem {

enum class PlatformId { none, panda, youtube, soop, chzzk };
enum class TaxMode { none, withholding33, vat10 };
enum class ShareBasis { gross, net };

// "panda", "youtube", "soop", "chzzk"; "" for none.
std::string_view platformIdText(PlatformId id);
// One of the four ids, else none (PlatformId::none is never returned).
std::optional<PlatformId> platformIdFromText(std::string_view text);

std::string_view taxModeText(TaxMode mode);  // "none", "withholding33", "vat10"
std::optional<TaxMode> taxModeFromText(std::string_view text);

std::string_view shareBasisText(ShareBasis basis);  // "gross", "net"
std::optional<ShareBasis> shareBasisFromText(std::string_view text);

}  // namespace moasem
