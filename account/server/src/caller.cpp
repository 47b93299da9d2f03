/*
 * Decides which role and claims a request runs under, and bounds how deep JSON text may nest ahead
 * of parsing. The apikey has to match a configured key before the bearer token is looked at, so a
 * valid access token alone is refused. Once past that gate the bearer outranks the apikey: a
 * user's token sent beside the service key yields the user's role, not the service role.
 */
#include "account/server/src/caller.h"

#include "account/server/src/api_error.h"
#include "account/server/src/crypto_util.h"
#include "account/server/src/jwt.h"
#include "account/server/src/rest_query.h"

namespace moasem::account {

Caller resolveCaller(const std::string& apikey, const std::string& authorization, const ApiKeys& keys, int64_t now) {
  if (apikey.empty()) {
    throw ApiError(401, "PGRST301", "No API key found in request", "", "No `apikey` request header or url param was found.");
  }
  bool publishable = constantTimeEqual(apikey, keys.publishable);
  bool service = !keys.service.empty() && constantTimeEqual(apikey, keys.service);
  if (!publishable && !service) throw ApiError(401, "PGRST301", "Invalid API key", "", "Double check your API key.");
  std::string token = bearerToken(authorization);
  if (!authorization.empty() && token.empty()) throw ApiError(401, "PGRST301", "Invalid Authorization header");
  if (token.empty() || constantTimeEqual(token, keys.publishable)) {
    // The service apikey grants its role only when no bearer came along; with the publishable key
    // as bearer the caller is anonymous.
    if (service && token.empty()) return {"service_role", {{"role", "service_role"}}};
    return {"anon", {{"role", "anon"}}};
  }
  if (!keys.service.empty() && constantTimeEqual(token, keys.service)) return {"service_role", {{"role", "service_role"}}};
  VerifiedJwt verified = verifyJwt(token, keys.jwtSecret, now);
  switch (verified.check) {
    case JwtCheck::ok: break;
    case JwtCheck::expired: throw ApiError(401, "PGRST303", "JWT expired");
    case JwtCheck::badSignature: throw ApiError(401, "PGRST301", "JWSError JWSInvalidSignature");
    default: throw ApiError(401, "PGRST301", "Invalid JWT");
  }
  std::string role = verified.claims["role"];
  return {role, verified.claims};
}

bool jsonNestingWithin(const std::string& text, int limit) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      // Step over the escaped character, so that \" does not end the string and brackets inside
      // strings stay uncounted.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // With a limit of 2, [[1]] passes and [[[ fails at its third bracket.
      if (++depth > limit) return false;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

}  // namespace moasem::account
