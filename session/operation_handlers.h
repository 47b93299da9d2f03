#pragma once
// One handler per operation of operations.h, declared from the lists.

#include "base/json.h"
#include "session/operation_call.h"
#include "session/operations.h"

namespace moasem::session {

#define MOASEM_DECLARE_HANDLER(name, args, answer, doc) Json name##Operation(OperationCall& call);
MOASEM_SESSION_OPERATIONS(MOASEM_DECLARE_HANDLER)
MOASEM_ENGINE_OPERATIONS(MOASEM_DECLARE_HANDLER)
#undef MOASEM_DECLARE_HANDLER

}  // namespace moasem::session
