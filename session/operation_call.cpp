/*
 * Helpers that operation handlers use to read their JSON arguments, reach the call's session and
 * turn the bytes sent beside a call into donation files. The list, role and mapping readers take a
 * value, usually one already fetched through field, and a value of the wrong shape ends in
 * badArgument. needComputed goes through needSession, so a missing session is reported before a
 * missing file.
 */
#include "session/operation_call.h"

#include <cctype>

#include "base/text.h"
#include "base/user_error.h"
#include "engine/import/column_roles.h"

namespace moasem::session {
namespace {

bool isWorkbookName(std::string_view name) {
  // A name under five characters would make size() - 5 wrap around. The bare name ".xlsx" has
  // exactly five and passes.
  if (name.size() < 5) return false;
  std::string end(name.substr(name.size() - 5));
  // std::tolower is undefined for negative values other than EOF, and the bytes of a Korean name
  // can be negative as plain char.
  for (auto& ch : end) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return end == ".xlsx";
}

DonationFile donationFileOf(std::string name, Bytes bytes) {
  DonationFile file;
  file.name = std::move(name);
  // The test reads file.name because the parameter has already been moved from.
  if (isWorkbookName(file.name)) file.bytes = std::move(bytes);
  else file.text = decodeDonationText(bytes);
  return file;
}

}  // namespace

void badArgument(const std::string& what) { throw SessionError(kInternal, "bad arguments: " + what); }

const Json& field(const Json& args, const char* key) {
  if (!args.contains(key)) badArgument(std::string("missing ") + key);
  return args[key];
}

std::string textField(const Json& args, const char* key) {
  const Json& v = field(args, key);
  if (!v.is_string()) badArgument(std::string(key) + " must be text");
  return v.get<std::string>();
}

std::int64_t numberField(const Json& args, const char* key) {
  const Json& v = field(args, key);
  if (!v.is_number()) badArgument(std::string(key) + " must be a number");
  return v.get<std::int64_t>();
}

std::vector<std::string> textList(const Json& value, const char* key) {
  if (!value.is_array()) badArgument(std::string(key) + " must be a list");
  std::vector<std::string> out;
  for (const auto& item : value) {
    if (!item.is_string()) badArgument(std::string(key) + " must hold texts");
    out.push_back(item.get<std::string>());
  }
  return out;
}

ColumnRole roleOf(const Json& value) {
  auto role = value.is_string() ? columnRoleFromName(value.get<std::string>()) : std::nullopt;
  if (!role) badArgument("unknown column role");
  return *role;
}

ColumnMapping mappingOf(const Json& value) {
  if (!value.is_object()) badArgument("a mapping must be an object");
  ColumnMapping mapping;
  for (auto it = value.begin(); it != value.end(); ++it) mapping.set(it.key(), roleOf(it.value()));
  return mapping;
}

Session& needSession(OperationCall& call) {
  if (!call.session) throw SessionError(kSessionClosed, std::string(kSessionClosedMessage));
  return *call.session;
}

const ImportResult& needComputed(OperationCall& call) {
  const ImportResult* computed = needSession(call).computed();
  if (!computed) throw SessionError(kNoFile, std::string(kNoFileMessage));
  return *computed;
}

std::vector<DonationFile> pickedFiles(OperationCall& call, const Json& entries) {
  // Equal counts keep call.files[i] in range below.
  if (!entries.is_array() || entries.size() != call.files.size()) badArgument("one file entry per file sent");
  std::vector<DonationFile> files;
  // Entry i names file i. The bytes are moved out, so a handler can take them from the call only
  // once.
  for (std::size_t i = 0; i < entries.size(); ++i) files.push_back(donationFileOf(textField(entries[i], "name"), std::move(call.files[i])));
  return files;
}

}  // namespace moasem::session
