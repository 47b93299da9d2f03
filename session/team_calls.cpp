// The team's two texts (workspace/records/team_bundle.h).
#include "session/operation_handlers.h"
#include "workspace/records/team_bundle.h"
#include "workspace/records/workspace_bundle.h"

namespace moasem::session {
namespace {

// The sentence under the code the vault tells apart: unreadable text, or a form this build does not take.
[[noreturn]] void refuse(const UserError& e) {
  const std::string_view message = e.what();
  const bool unreadable = message == kBundleUnreadableMessage || message == kOwnerPartUnreadableMessage;
  throw SessionError(unreadable ? kBundleUnreadable : kBundleVersion, e.what());
}

}  // namespace

Json splitTeamBundleOperation(OperationCall& c) {
  try {
    TeamTexts parts = splitTeamBundle(textField(c.args, "text"));
    return Json{{"team", std::move(parts.team)}, {"owner", std::move(parts.owner)}};
  } catch (const UserError& e) {
    refuse(e);
  }
}

Json mergeTeamBundleOperation(OperationCall& c) {
  std::optional<std::string> owner;
  if (c.args.contains("owner") && !c.args["owner"].is_null()) owner = textField(c.args, "owner");
  try {
    return Json{{"text", mergeTeamBundle(textField(c.args, "team"), owner ? std::optional<std::string_view>(*owner) : std::nullopt)}};
  } catch (const UserError& e) {
    refuse(e);
  }
}

}  // namespace moasem::session
