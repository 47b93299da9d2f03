#pragma once
// The settlement screen's own operations (operations.h): the platform
// presets and switch, the default rate for chosen broadcasters, one source's
// deduction, last season's leftover lines, and what the editors show about
// the loaded file.
#include "base/json.h"
#include "session/session.h"

namespace moasem::session {

Json platformPresetsCall(const Json& args);
Json choosePlatformCall(Session& session, const Json& args);
// These three change the session; their answer is the settlement with the state.
void applyDefaultRateCall(Session& session, const Json& args);
void setSourceDeductionCall(Session& session, const Json& args);
Json carryOverCall(Session& session, const Json& args);
void clearForNewSeasonCall(Session& session, const Json& args);
Json screenFactsCall(Session& session, const Json& args);

// Won of one donation unit as the screen shows amounts (the season's unit
// once a platform is chosen, else what the import reports).
double shownUnitKrw(const Session& session);

}  // namespace moasem::session
