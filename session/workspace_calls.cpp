/*
 * Stateless handlers that turn JSON arguments into workspace changes and the result back into
 * JSON. Most rebuild the meta and the open state from the texts in the arguments, let a workspace
 * function edit that local copy, and answer with both records written out again plus a changed
 * flag. Nothing is kept here between calls, so the caller has to store the returned texts and pass
 * them in next time. Both bundle readers share one helper that turns a refusal into a session
 * error code.
 */
#include "session/workspace_calls.h"

#include "base/base64.h"
#include "base/user_error.h"
#include "session/session_error.h"
#include "workspace/records/bj_channels.h"
#include "workspace/records/payout_state.h"
#include "workspace/records/settings_file.h"
#include "workspace/records/storage_keys.h"
#include "workspace/records/workspace_bundle.h"
#include "workspace/records/workspace_meta.h"
#include "workspace/records/workspace_operations.h"

namespace moasem::session {
namespace {

// A missing key and a value of another type fail alike, with the key named in the message. An
// empty string passes.
std::string text(const Json& args, const char* key) {
  if (!args.contains(key) || !args[key].is_string()) throw SessionError(kInternal, std::string("bad arguments: ") + key);
  return args[key].get<std::string>();
}

// The meta and the open state as stored (both read tolerantly).
OpenWorkspaces openWorkspacesOf(const Json& args) {
  OpenWorkspaces ws;
  ws.meta = workspaceMetaFromText(text(args, "meta"));
  ws.open = payoutStateFromText(text(args, "open"));
  return ws;
}

// Writes the texts and the list from the same ws, so call it after the edit. The flag is only
// reported: the texts are returned whether or not it is set.
Json answerOf(const OpenWorkspaces& ws, bool changed) {
  return Json{{"meta", workspaceMetaToText(ws.meta)},
              {"open", payoutStateToText(ws.open)},
              {"active", ws.meta.active},
              {"list", workspaceListToJson(ws.meta.list)},
              {"changed", changed}};
}

// A bundle refused with its sentence, under the code the screen tells apart.
WorkspaceBundle bundleOf(const std::string& bundleText) {
  try {
    return readWorkspaceBundle(bundleText);
  } catch (const UserError& e) {
    // The two refusals are told apart by their sentence, so the constant has to match what the
    // reader throws. Every other UserError is reported as kBundleVersion.
    const bool unreadable = std::string_view(e.what()) == kBundleUnreadableMessage;
    throw SessionError(unreadable ? kBundleUnreadable : kBundleVersion, e.what());
  }
}

}  // namespace

Json defaultStateCall(const Json&) { return Json{{"state", payoutStateToText(PayoutState())}}; }

// The texts are written anew from the parsed records, so they can differ from the stored ones even
// though changed is false.
Json readWorkspacesCall(const Json& args) { return answerOf(openWorkspacesOf(args), false); }

Json switchWorkspaceCall(const Json& args) {
  OpenWorkspaces ws = openWorkspacesOf(args);
  bool changed = switchWorkspace(ws, text(args, "id"));
  return answerOf(ws, changed);
}

Json addWorkspaceCall(const Json& args) {
  OpenWorkspaces ws = openWorkspacesOf(args);
  // Undecodable base64 becomes empty bytes, so the size check below refuses it together with a
  // wrong length.
  Bytes random = base64Decode(text(args, "random")).value_or(Bytes());
  if (random.size() != 4) throw SessionError(kInternal, "bad arguments: random must be 4 bytes");
  // A number in quotes is refused. A fraction passes and is cut off by the conversion to 64 bits.
  if (!args.contains("nowMs") || !args["nowMs"].is_number()) throw SessionError(kInternal, "bad arguments: nowMs");
  std::string id = newWorkspaceId(args["nowMs"].get<std::int64_t>(), random);
  bool changed = addWorkspace(ws, text(args, "name"), id);
  return answerOf(ws, changed);
}

Json renameWorkspaceCall(const Json& args) {
  OpenWorkspaces ws = openWorkspacesOf(args);
  bool changed = renameWorkspace(ws.meta, text(args, "id"), text(args, "name"));
  return answerOf(ws, changed);
}

Json removeWorkspaceCall(const Json& args) {
  OpenWorkspaces ws = openWorkspacesOf(args);
  bool changed = removeWorkspace(ws, text(args, "id"));
  return answerOf(ws, changed);
}

Json setBjChannelsInCall(const Json& args) {
  OpenWorkspaces ws = openWorkspacesOf(args);
  // An absent value, a non-object and an object without one valid id all reach setBjChannelsIn as
  // empty channels, not as an error.
  const Json channels = args.contains("channels") ? args["channels"] : Json::object();
  bool changed = setBjChannelsIn(ws, text(args, "id"), text(args, "bjName"), bjChannelsFromJson(channels).value_or(BjChannels()));
  return answerOf(ws, changed);
}

Json setBjAccountInCall(const Json& args) {
  OpenWorkspaces ws = openWorkspacesOf(args);
  bool changed = setBjAccountIn(ws, text(args, "id"), text(args, "bjName"), text(args, "account"));
  return answerOf(ws, changed);
}

Json buildBundleCall(const Json& args) { return Json{{"text", workspaceBundleToText(buildWorkspaceBundle(openWorkspacesOf(args)))}}; }

Json readBundleCall(const Json& args) {
  // Shows what a bundle holds without applying it, through the same check as applyBundleCall, so
  // both refuse the same texts.
  WorkspaceBundle bundle = bundleOf(text(args, "text"));
  return Json{{"version", bundle.version}, {"active", bundle.active}, {"list", workspaceListToJson(bundle.list)}};
}

// Reads no current meta or open state: the result comes from the bundle alone, and changed is true
// even if it equals what is stored.
Json applyBundleCall(const Json& args) { return answerOf(applyWorkspaceBundle(bundleOf(text(args, "text"))), true); }

Json settingsFileNameCall(const Json& args) { return Json{{"text", settingsFileName(text(args, "date"))}}; }

Json storageKeysCall(const Json&) {
  // Built from kAccountScopedKeys, so a key added there shows up here by itself, while the named
  // entries below each need their own line.
  Json scoped = Json::array();
  for (auto key : kAccountScopedKeys) scoped.push_back(std::string(key));
  return Json{{"payoutState", std::string(kPayoutStateKey)},
              {"workspaces", std::string(kWorkspacesKey)},
              {"presets", std::string(kPresetsKey)},
              {"docSettings", std::string(kDocSettingsKey)},
              {"notebook", std::string(kNotebookKey)},
              {"vaultKeyPrefix", std::string(kVaultKeyPrefix)},
              {"vaultDirtyPrefix", std::string(kVaultDirtyPrefix)},
              {"overviewView", std::string(kOverviewViewKey)},
              {"rankWon", std::string(kRankWonKey)},
              {"oldPersistFlag", std::string(kOldPersistFlagKey)},
              {"settleOverview", std::string(kSettleOverviewKey)},
              {"join", std::string(kJoinKey)},
              {"loginReturn", std::string(kLoginReturnKey)},
              {"accountScoped", std::move(scoped)},
              {"accountSeparator", "@"}};
}

}  // namespace moasem::session
