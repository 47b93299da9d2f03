// The records of the team operations.
#include "session/schema/field_helpers.h"

namespace moasem::session::schema {

std::vector<TypeDecl> teamTypeDecls() {
  // The second text of each field is its type, in the grammar type_expr.cpp parses; "string |
  // null" lets owner hold text or null.
  return {
      record("TeamParts", {F("team", "string", "The WorkspaceBundle every member opens, owner-only values removed."),
                           F("owner", "string | null", "The owner-only text; null (staff) when merging without it.")}),
  };
}

}  // namespace moasem::session::schema
