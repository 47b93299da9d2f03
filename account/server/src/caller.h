#pragma once
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace moasem::account {

// Who a request speaks for, decided from its `apikey` and bearer token.
struct Caller {
  std::string role;       // anon, authenticated or service_role
  nlohmann::json claims;  // what request.jwt.claims holds inside the transaction
};

struct ApiKeys {
  std::string publishable;  // the anonymous client key
  std::string service;      // the service key (full rights, servers only)
  std::string jwtSecret;
};

// No bearer, or the publishable key as bearer: anonymous. The service key:
// the service role. Otherwise a verified access token. Throws ApiError 401.
Caller resolveCaller(const std::string& apikey, const std::string& authorization, const ApiKeys& keys, int64_t now);

// False when JSON text nests arrays or objects deeper than `limit` (checked
// before parsing, so that no deep structure is ever built or printed).
bool jsonNestingWithin(const std::string& text, int limit);

}  // namespace moasem::account
