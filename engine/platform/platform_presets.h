#pragma once
// The four built-in platforms with their starting settings, the texts shown
// with them and the notes on where their values come from.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/season_config.h"

namespace moasem {

// Where a shown value comes from; `sure` is shown as "확인된 값", else "추정값".
struct BasisNote {
  bool sure = false;
  std::string text;
  bool operator==(const BasisNote&) const = default;
};

struct CodeNote {
  double pct = 0;
  std::string note;
};

struct PresetFeeNote {
  std::string feeId;
  BasisNote note;
};

struct PlatformPreset {
  PlatformId id = PlatformId::none;
  std::string label;
  double unitKrw = 100;
  ShareBasis shareBasis = ShareBasis::gross;
  std::vector<SourceFee> sourceFees;
  std::vector<double> codes;  // exchange codes offered as chips
  std::vector<CodeNote> codeNotes;
  std::optional<double> companyNetPct;  // none: keep the current value
  std::string summary;
  std::optional<BasisNote> codesNote;
  std::vector<PresetFeeNote> feeNotes;
};

// panda, youtube, soop, chzzk, in this order.
const std::vector<PlatformPreset>& platformPresets();
const PlatformPreset* findPreset(PlatformId id);
const PlatformPreset* findPreset(std::string_view id);

// The platform's label ("팬더티비" …); "" for none.
std::string platformLabel(PlatformId id);

std::string_view basisBadgeText(const BasisNote& note);  // "확인된 값" / "추정값"

struct CodeChip {
  double pct = 0;
  std::string label;  // "70코드 · 베스트"
};
std::vector<CodeChip> codeChips(const PlatformPreset& preset);

// The preset's note on a fee rule, shown only while the season's rule still
// has the preset's deduction and per-donation won.
std::optional<BasisNote> feeBasisNote(const SeasonConfig& config, const SourceFee& fee);

}  // namespace moasem
