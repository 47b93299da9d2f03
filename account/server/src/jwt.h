#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace moasem::account {

std::string signJwt(const nlohmann::json& claims, std::string_view secret);

enum class JwtCheck { ok, malformed, badSignature, expired, badClaims };

struct VerifiedJwt {
  JwtCheck check = JwtCheck::malformed;
  nlohmann::json claims;
};

// Accepts only HS256 under `secret`, an `exp` after `now`, and a `role` of
// anon, authenticated or service_role.
VerifiedJwt verifyJwt(std::string_view token, std::string_view secret, int64_t now);

}  // namespace moasem::account
