#pragma once
// The keys the workspace store keeps its records under. Keys scoped to an
// account are stored as the key followed by "@" and the account id, and only
// while someone is signed in.

#include <array>
#include <string>
#include <string_view>

namespace moasem {

inline constexpr std::string_view kPayoutStateKey = "moasem:payout:v1";
inline constexpr std::string_view kWorkspacesKey = "moasem:workspaces:v1";
inline constexpr std::string_view kPresetsKey = "moasem:presets";
inline constexpr std::string_view kDocSettingsKey = "moasem:doc-settings";
inline constexpr std::string_view kNotebookKey = "moasem:notebook:v1";
inline constexpr std::string_view kBjSeasonToolKey = "mo.tools.bj-season.v1";
inline constexpr std::string_view kQuoteSupplierToolKey = "mo.tools.quote.supplier.v1";
inline constexpr std::string_view kSlipPayerToolKey = "mo.tools.slip.payer.v1";

// The eight keys stored per account (and migrated from their unscoped form).
inline constexpr std::array<std::string_view, 8> kAccountScopedKeys = {kPayoutStateKey, kWorkspacesKey,   kPresetsKey,           kDocSettingsKey,
                                                                       kNotebookKey,    kBjSeasonToolKey, kQuoteSupplierToolKey, kSlipPayerToolKey};

inline constexpr std::string_view kVaultKeyPrefix = "moasem:vault-key:";
inline constexpr std::string_view kVaultDirtyPrefix = "moasem:vault-dirty:";
inline constexpr std::string_view kOverviewViewKey = "moasem:overview-view";
inline constexpr std::string_view kRankWonKey = "moasem:rank-won";
inline constexpr std::string_view kOldPersistFlagKey = "moasem:persist";
inline constexpr std::string_view kSettleOverviewKey = "moasem:settle-overview";
inline constexpr std::string_view kJoinKey = "moasem:join";
inline constexpr std::string_view kLoginReturnKey = "mo-login-return";

inline std::string accountScopedKey(std::string_view key, std::string_view accountId) {
  std::string scoped(key);
  scoped += '@';
  scoped += accountId;
  return scoped;
}

}  // namespace moasem
