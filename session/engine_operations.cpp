// The engine's own operations (operations.h), outside any session.
#include "base/base64.h"
#include "base/json.h"
#include "base/text.h"
#include "base/user_error.h"
#include "engine/import/column_roles.h"
#include "engine/import/import_json.h"
#include "session/engine_calls.h"
#include "session/operation_handlers.h"
#include "session/workspace_calls.h"
#include "workspace/records/payout_state.h"
#include "workspace/records/settings_file.h"

namespace moasem::session {

// A changes argument that is missing or not a boolean counts as false, and the session then writes
// its settlements whole.
Json openSessionOperation(OperationCall& c) {
  const bool changes = c.args.contains("changes") && c.args["changes"].is_boolean() && c.args["changes"].get<bool>();
  return Json{{"session", c.engine.openSessionWith(c.args.value("today", std::string()), changes)}};
}

Json closeSessionOperation(OperationCall& c) {
  // The session to close is named in the arguments; the call itself is made on the engine.
  c.engine.closeSessionAt(numberField(c.args, "session"));
  return Json::object();
}

Json detectColumnRolesOperation(OperationCall& c) { return toJson(moasem::detectColumnRoles(textList(field(c.args, "headers"), "headers"))); }

// Nothing is remembered between calls: the caller sends its whole mapping and gets the whole new
// one back.
Json reassignColumnOperation(OperationCall& c) {
  return toJson(moasem::reassignColumn(mappingOf(field(c.args, "mapping")), textField(c.args, "header"), roleOf(field(c.args, "role"))));
}

// The text is read into the record and written out again, so the answer holds only what the record
// can carry.
Json cleanStateOperation(OperationCall& c) { return Json{{"state", payoutStateToText(payoutStateFromText(textField(c.args, "state")))}}; }

Json decodeDonationTextOperation(OperationCall& c) {
  // The bytes travel beside the JSON arguments, so their number is checked here before the first
  // one is used.
  if (c.files.size() != 1) badArgument("one file to decode");
  DecodedDonationText decoded = decodeDonationBytes(c.files.front());
  return Json{{"text", std::move(decoded.text)}, {"encoding", std::string(decoded.encoding)}, {"replaced", decoded.replaced}};
}

Json settingsFileLayoutOperation(OperationCall& c) {
  // Nothing is encrypted here: salt, iv and sealed arrive as text and are only laid out in the
  // file's form.
  return Json{{"text", moasem::settingsFileLayout(textField(c.args, "salt"), textField(c.args, "iv"),
                                                  static_cast<std::uint32_t>(numberField(c.args, "iterations")), textField(c.args, "sealed"),
                                                  textField(c.args, "madeAt"), numberField(c.args, "workspaces"))}};
}

Json parseSettingsFileOperation(OperationCall& c) {
  SettingsFileParams params;
  try {
    params = moasem::parseSettingsFile(textField(c.args, "text"));
  } catch (const UserError& e) {
    // Gives the reader's error the code for an unreadable file and keeps its message for the user.
    throw SessionError(kFileUnreadable, e.what());
  }
  return Json{{"iterations", params.iterations},
              {"salt", base64Encode(params.salt)},
              {"iv", base64Encode(params.iv)},
              {"sealed", base64Encode(params.sealed)}};
}

Json openedSettingsPayloadOperation(OperationCall& c) {
  try {
    return Json{{"text", moasem::openedSettingsPayload(textField(c.args, "text"))}};
  } catch (const UserError& e) {
    throw SessionError(kFileUnreadable, e.what());
  }
}

// Pastes the name twice, so storageKeys becomes storageKeysOperation calling storageKeysCall. Only
// the arguments are passed on, so these calls get neither a session nor files from here.
#define MOASEM_WORKSPACE_OPERATION(name) \
  Json name##Operation(OperationCall& c) { return name##Call(c.args); }
// A new line in this list needs a Call function of the same name that takes the arguments and
// returns the JSON answer.
MOASEM_WORKSPACE_OPERATION(defaultState)
MOASEM_WORKSPACE_OPERATION(readWorkspaces)
MOASEM_WORKSPACE_OPERATION(switchWorkspace)
MOASEM_WORKSPACE_OPERATION(addWorkspace)
MOASEM_WORKSPACE_OPERATION(renameWorkspace)
MOASEM_WORKSPACE_OPERATION(removeWorkspace)
MOASEM_WORKSPACE_OPERATION(setBjChannelsIn)
MOASEM_WORKSPACE_OPERATION(setBjAccountIn)
MOASEM_WORKSPACE_OPERATION(buildBundle)
MOASEM_WORKSPACE_OPERATION(readBundle)
MOASEM_WORKSPACE_OPERATION(applyBundle)
MOASEM_WORKSPACE_OPERATION(settingsFileName)
MOASEM_WORKSPACE_OPERATION(storageKeys)
#undef MOASEM_WORKSPACE_OPERATION

}  // namespace moasem::session
