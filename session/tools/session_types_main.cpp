// moasem-session-types: prints the client's TypeScript types
// (session/web/session_types.ts) from the session's declarations.
#include <cstdio>

#include "session/schema/typescript.h"

int main() {
  const std::string text = moasem::session::schema::sessionTypesTypeScript();
  std::fwrite(text.data(), 1, text.size(), stdout);
  return 0;
}
