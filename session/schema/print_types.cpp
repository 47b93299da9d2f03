// The records of the print operations.
#include "session/schema/field_helpers.h"

namespace moasem::session::schema {

std::vector<TypeDecl> printTypeDecls() { return {}; }

}  // namespace moasem::session::schema
