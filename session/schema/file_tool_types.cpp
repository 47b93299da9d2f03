// The records of the file tool operations.
#include "session/schema/field_helpers.h"

namespace moasem::session::schema {

std::vector<TypeDecl> fileToolTypeDecls() { return {}; }

}  // namespace moasem::session::schema
