// The records of the overview operations.
#include "session/schema/field_helpers.h"

namespace moasem::session::schema {

std::vector<TypeDecl> overviewTypeDecls() { return {}; }

}  // namespace moasem::session::schema
