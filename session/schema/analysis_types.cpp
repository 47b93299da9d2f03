// The records of the analysis operations.
#include "session/schema/field_helpers.h"

namespace moasem::session::schema {

std::vector<TypeDecl> analysisTypeDecls() { return {}; }

}  // namespace moasem::session::schema
