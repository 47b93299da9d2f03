#pragma once
// The client's TypeScript types (session/web/session_types.ts), written from
// the declarations and the operation lists.

#include <string>

namespace moasem::session::schema {

std::string sessionTypesTypeScript();

}  // namespace moasem::session::schema
