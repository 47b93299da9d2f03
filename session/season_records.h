#pragma once
// What the season memory (marks, holds, closed seasons, baseline) says about
// the session's current pass, as the operation seasonRecords answers it.

#include "base/json.h"
#include "session/session.h"

namespace moasem::session {

Json seasonRecordsJson(const Session& session);

}  // namespace moasem::session
