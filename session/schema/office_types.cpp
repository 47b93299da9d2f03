// The records of the office operations.
#include "session/schema/field_helpers.h"

namespace moasem::session::schema {

std::vector<TypeDecl> officeTypeDecls() { return {}; }

}  // namespace moasem::session::schema
