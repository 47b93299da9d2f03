#include "session/schema/typescript.h"

#include "session/operations.h"
#include "session/schema/schema.h"

namespace moasem::session::schema {
namespace {

struct OperationDecl {
  const char* name;
  const char* args;
  const char* answer;
  const char* doc;
};

#define MOASEM_OPERATION_DECL(name, args, answer, doc) OperationDecl{#name, #args, #answer, doc},
const OperationDecl kSessionOperations[] = {MOASEM_SESSION_OPERATIONS(MOASEM_OPERATION_DECL)};
const OperationDecl kEngineOperations[] = {MOASEM_ENGINE_OPERATIONS(MOASEM_OPERATION_DECL) MOASEM_WORKER_OPERATIONS(MOASEM_OPERATION_DECL)};
#undef MOASEM_OPERATION_DECL

void docComment(std::string& out, const std::string& doc, const char* indent) {
  if (!doc.empty()) out += std::string(indent) + "/** " + doc + " */\n";
}

template <std::size_t N>
void operationMap(std::string& out, const char* name, const OperationDecl (&ops)[N]) {
  out += "\nexport interface " + std::string(name) + " {\n";
  for (const auto& op : ops) {
    docComment(out, op.doc, "  ");
    out += "  " + std::string(op.name) + ": { args: " + op.args + "; answer: " + op.answer + " };\n";
  }
  out += "}\n";
}

// Where an answer record holds SettlementAnswers (dotted member paths; ""
// for the answer itself): the client puts their changes in place there.
void settlementPaths(const std::string& type, const std::string& path, int depth, std::vector<std::string>& out) {
  std::string bare = type;
  if (auto cut = bare.find(" | null"); cut != std::string::npos) bare.erase(cut);
  if (bare == "SettlementAnswer") {
    out.push_back(path);
    return;
  }
  const TypeDecl* decl = findType(bare);
  if (!decl || depth > 3) return;
  for (const auto& field : decl->fields) settlementPaths(field.type, path.empty() ? field.name : path + "." + field.name, depth + 1, out);
}

template <std::size_t N>
void settlementAnswerPaths(std::string& out, const OperationDecl (&ops)[N]) {
  out += "\n/** Per session operation, where its answer holds SettlementAnswers (\"\" for the answer itself). */\n";
  out += "export const settlementAnswerPaths: Partial<Record<SessionOperationName, readonly string[]>> = {\n";
  for (const auto& op : ops) {
    std::vector<std::string> paths;
    settlementPaths(op.answer, "", 0, paths);
    if (paths.empty()) continue;
    out += "  " + std::string(op.name) + ": [";
    for (std::size_t i = 0; i < paths.size(); ++i) out += (i ? ", '" : "'") + paths[i] + "'";
    out += "],\n";
  }
  out += "};\n";
}

}  // namespace

std::string sessionTypesTypeScript() {
  std::string out =
      "// Generated from the session's declarations (session/schema, session/operations.h)\n"
      "// by build/native/bin/moasem-session-types. Do not edit by hand.\n";
  for (const auto& decl : sessionTypes()) {
    out += "\n";
    docComment(out, decl.doc, "");
    if (!decl.alias.empty()) {
      out += "export type " + decl.name + " = " + decl.alias + ";\n";
      continue;
    }
    if (decl.fields.empty()) {
      out += "export type " + decl.name + " = Record<string, never>;\n";
      continue;
    }
    out += "export interface " + decl.name + " {\n";
    for (const auto& field : decl.fields) {
      docComment(out, field.doc, "  ");
      out += "  " + field.name + (field.optional ? "?: " : ": ") + field.type + ";\n";
    }
    out += "}\n";
  }
  operationMap(out, "SessionOperations", kSessionOperations);
  operationMap(out, "EngineOperations", kEngineOperations);
  out += "\nexport type SessionOperationName = keyof SessionOperations;\n";
  out += "export type EngineOperationName = keyof EngineOperations;\n";
  settlementAnswerPaths(out, kSessionOperations);
  return out;
}

}  // namespace moasem::session::schema
