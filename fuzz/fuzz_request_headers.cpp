// The request parsers of the account server's headers and bodies: Prefer,
// Accept, Authorization, access tokens, and JSON bodies turned into inserts
// and function calls. Nothing may crash; errors are ApiErrors.
#include <cstddef>
#include <cstdint>
#include <string>

#include "account/server/src/api_error.h"
#include "account/server/src/caller.h"
#include "account/server/src/jwt.h"
#include "account/server/src/rest_query.h"
#include "account/server/src/sql_builder.h"

using namespace moasem::account;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  parsePrefer(text);
  wantsSingleObject(text);
  // These calls stand outside any try block, so an exception from the header or token parsers ends
  // the run as a finding. Text without a bearer token goes to verifyJwt whole, which lets raw
  // tokens reach it as well.
  std::string token = bearerToken(text);
  static const std::string secret = "fuzzing-secret-of-at-least-thirty-two-characters";
  verifyJwt(token.empty() ? text : token, secret, 1000);
  static const ApiKeys keys{"sb_publishable_aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "sb_secret_bbbb", secret};
  try {
    // The first argument equals the configured publishable key, so only the second varies with the
    // input.
    resolveCaller(keys.publishable, text, keys, 1000);
  } catch (const ApiError&) {
  }
  // Depth is checked before parsing, so text nested deeper than 32 levels never reaches the
  // recursive structures built from it.
  if (!jsonNestingWithin(text, 32)) return 0;
  nlohmann::json body = nlohmann::json::parse(text, nullptr, false);
  if (body.is_discarded()) return 0;
  TableInfo table;
  table.name = "shares";
  table.columns = {{"id", "uuid"}, {"kdf", "jsonb"}, {"ciphertext", "text"}, {"expires_at", "timestamp with time zone"}};
  table.primaryKey = {"id"};
  FunctionInfo fn{"ack_share", {{"p_id", "uuid"}, {"p_proof", "text"}, {"p_seen", "timestamp with time zone"}}, 1, false};
  try {
    Preferences prefs;
    prefs.returnRepresentation = true;
    prefs.mergeDuplicates = size % 2 == 0;
    buildInsert(table, {}, body, prefs);
  } catch (const ApiError&) {
  }
  // A separate try block lets the function call be built even when the insert was refused.
  try {
    buildCall(fn, body);
  } catch (const ApiError&) {
  }
  return 0;
}
