/*
 * Turns presets into JSON trees for display. Fee rules go through sourceFeeToJson, so they look
 * the same here as in a stored season config. Note lists become objects keyed by code text or fee
 * id, and absent optionals are written as null instead of being left out.
 */
#include "engine/platform/platform_preset_json.h"

#include "engine/common/json_clean.h"
#include "engine/common/percent_text.h"
#include "engine/platform/season_config_json.h"

namespace moasem {
namespace {

Json basisNoteToJson(const BasisNote& note) {
  Json out = Json::object();
  out["sure"] = note.sure;
  out["text"] = note.text;
  return out;
}

}  // namespace

Json platformPresetToJson(const PlatformPreset& preset) {
  Json out = Json::object();
  out["id"] = platformIdText(preset.id);
  out["label"] = preset.label;
  out["unitKrw"] = numberJson(preset.unitKrw);
  out["shareBasis"] = shareBasisText(preset.shareBasis);
  Json fees = Json::array();
  for (const auto& fee : preset.sourceFees) fees.push_back(sourceFeeToJson(fee));
  out["sourceFees"] = std::move(fees);
  Json codes = Json::array();
  for (double code : preset.codes) codes.push_back(numberJson(code));
  out["codes"] = std::move(codes);
  Json codeNotes = Json::object();
  // The percentage serves as the key and so has to be text; a second note on the same code would
  // replace the first.
  for (const auto& note : preset.codeNotes) codeNotes[percentNumberText(note.pct)] = note.note;
  out["codeNotes"] = std::move(codeNotes);
  out["companyNetPct"] = preset.companyNetPct ? numberJson(*preset.companyNetPct) : Json(nullptr);
  out["summary"] = preset.summary;
  out["codesNote"] = preset.codesNote ? basisNoteToJson(*preset.codesNote) : Json(nullptr);
  Json feeNotes = Json::object();
  // The key equals the id inside sourceFees, so a note can be looked up from its rule.
  for (const auto& note : preset.feeNotes) feeNotes[note.feeId] = basisNoteToJson(note.note);
  out["feeNotes"] = std::move(feeNotes);
  return out;
}

Json platformPresetsToJson() {
  Json out = Json::array();
  for (const auto& preset : platformPresets()) out.push_back(platformPresetToJson(preset));
  return out;
}

}  // namespace moasem
