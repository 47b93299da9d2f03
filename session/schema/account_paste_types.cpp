// The records of the account paste operations.
#include "session/schema/field_helpers.h"

namespace moasem::session::schema {

std::vector<TypeDecl> accountPasteTypeDecls() { return {}; }

}  // namespace moasem::session::schema
