#pragma once
// The built-in presets as JSON, for the screens that show them.

#include "base/json.h"
#include "engine/platform/platform_presets.h"

namespace moasem {

// {id, label, unitKrw, shareBasis, sourceFees, codes, codeNotes (code →
// note), companyNetPct (null: keep), summary, codesNote, feeNotes (fee id →
// note)}; a note is {sure, text}.
Json platformPresetToJson(const PlatformPreset& preset);
Json platformPresetsToJson();

}  // namespace moasem
