#pragma once
// The records the session's operations take and answer, declared once: the
// TypeScript types of the client are written from these declarations
// (typescript.h), and the native tests check every answer against them
// (conformance.h). Field types are written in a small TypeScript subset:
// string, number, boolean, null, unknown, true, 'literal', Name, T[],
// Record<string, T>, A | B, and parentheses.

#include <string>
#include <vector>

namespace moasem::session::schema {

struct Field {
  std::string name;
  std::string type;
  bool optional = false;  // may be absent
  std::string doc;
};

struct TypeDecl {
  std::string name;
  std::string doc;
  std::string alias;          // non-empty: `type Name = alias`
  std::vector<Field> fields;  // otherwise an interface of these fields
};

// Every declared record, in the order the TypeScript file lists them.
const std::vector<TypeDecl>& sessionTypes();
const TypeDecl* findType(const std::string& name);

// The groups the declarations come in (each in its own file).
std::vector<TypeDecl> importTypeDecls();
std::vector<TypeDecl> settlementTypeDecls();
std::vector<TypeDecl> seasonTypeDecls();
std::vector<TypeDecl> answerTypeDecls();
std::vector<TypeDecl> argumentTypeDecls();
std::vector<TypeDecl> screenTypeDecls();
std::vector<TypeDecl> calculatorTypeDecls();
std::vector<TypeDecl> overviewTypeDecls();
std::vector<TypeDecl> transferTypeDecls();
std::vector<TypeDecl> analysisTypeDecls();
std::vector<TypeDecl> accountPasteTypeDecls();
std::vector<TypeDecl> printTypeDecls();
std::vector<TypeDecl> officeTypeDecls();
std::vector<TypeDecl> fileToolTypeDecls();
std::vector<TypeDecl> teamTypeDecls();
std::vector<TypeDecl> rosterTypeDecls();

}  // namespace moasem::session::schema
