/*
 * Maps the season enumerations to their stored texts and back. The parsers for platforms and tax
 * modes compare against the output of the matching text function, so those texts are spelled once.
 * Renaming a text makes saved settings unreadable, and platform texts are also the keys of parked
 * profiles.
 */
#include "engine/platform/season_enums.h"

namespace moasem {

std::string_view platformIdText(PlatformId id) {
  switch (id) {
    case PlatformId::panda: return "panda";
    case PlatformId::youtube: return "youtube";
    case PlatformId::soop: return "soop";
    case PlatformId::chzzk: return "chzzk";
    case PlatformId::none: break;
  }
  return "";
}

std::optional<PlatformId> platformIdFromText(std::string_view text) {
  // none is missing from this list, so "" yields no value. A new platform must be added here as
  // well as to the switch above.
  for (PlatformId id : {PlatformId::panda, PlatformId::youtube, PlatformId::soop, PlatformId::chzzk})
    if (text == platformIdText(id)) return id;
  return std::nullopt;
}

std::string_view taxModeText(TaxMode mode) {
  switch (mode) {
    case TaxMode::withholding33: return "withholding33";
    case TaxMode::vat10: return "vat10";
    case TaxMode::none: break;
  }
  return "none";
}

std::optional<TaxMode> taxModeFromText(std::string_view text) {
  for (TaxMode m : {TaxMode::none, TaxMode::withholding33, TaxMode::vat10})
    if (text == taxModeText(m)) return m;
  return std::nullopt;
}

std::string_view shareBasisText(ShareBasis basis) { return basis == ShareBasis::net ? "net" : "gross"; }

std::optional<ShareBasis> shareBasisFromText(std::string_view text) {
  if (text == "gross") return ShareBasis::gross;
  if (text == "net") return ShareBasis::net;
  return std::nullopt;
}

}  // namespace moasem
