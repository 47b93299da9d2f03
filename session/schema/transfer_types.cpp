// The records of the transfer operations.
#include "session/schema/field_helpers.h"

namespace moasem::session::schema {

std::vector<TypeDecl> transferTypeDecls() { return {}; }

}  // namespace moasem::session::schema
