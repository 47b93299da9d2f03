/*
 * Joins the type declarations of the separate groups into one list, built on first use and kept
 * for the rest of the program, and finds a declaration in it by name.
 */
#include "session/schema/schema.h"

namespace moasem::session::schema {

const std::vector<TypeDecl>& sessionTypes() {
  // The static is initialized once, even when several threads call first at the same time. Later
  // calls return the same unchanged vector, which keeps the pointers from findType valid.
  static const std::vector<TypeDecl> all = [] {
    std::vector<TypeDecl> out;
    // The order of these calls is the order of the joined list, and a group left out here still
    // compiles but its types are not found. The elements of a braced list are const, so group is
    // taken by value; that copy is what the declarations are moved from.
    for (auto group : {importTypeDecls(), settlementTypeDecls(), screenTypeDecls(), seasonTypeDecls(), argumentTypeDecls(), answerTypeDecls(),
                       calculatorTypeDecls(), overviewTypeDecls(), transferTypeDecls(), analysisTypeDecls(), accountPasteTypeDecls(),
                       printTypeDecls(), officeTypeDecls(), fileToolTypeDecls(), teamTypeDecls(), rosterTypeDecls()})
      for (auto& decl : group) out.push_back(std::move(decl));
    return out;
  }();
  return all;
}

// Compares the exact name from the front of the list, so the first of two equal names wins. An
// undeclared name gives null, which the caller must test before use.
const TypeDecl* findType(const std::string& name) {
  for (const auto& decl : sessionTypes())
    if (decl.name == name) return &decl;
  return nullptr;
}

}  // namespace moasem::session::schema
