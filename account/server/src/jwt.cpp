/*
 * Signs and checks HS256 JSON Web Tokens, three base64url parts joined by dots. verifyJwt() starts
 * from `malformed` and returns at the first check that fails; the claims are filled in only
 * together with `ok`.
 */
#include "account/server/src/jwt.h"

#include "account/server/src/crypto_util.h"

namespace moasem::account {

std::string signJwt(const nlohmann::json& claims, std::string_view secret) {
  std::string header = base64UrlEncode(R"({"alg":"HS256","typ":"JWT"})");
  std::string payload = base64UrlEncode(claims.dump());
  std::string signingInput = header + "." + payload;
  return signingInput + "." + base64UrlEncode(hmacSha256(secret, signingInput));
}

VerifiedJwt verifyJwt(std::string_view token, std::string_view secret, int64_t now) {
  VerifiedJwt result;
  if (token.size() > 8192) return result;
  size_t first = token.find('.');
  if (first == std::string_view::npos) return result;
  size_t second = token.find('.', first + 1);
  // Exactly two dots are needed: `a.b` and `a.b.c.d` both stay malformed.
  if (second == std::string_view::npos || token.find('.', second + 1) != std::string_view::npos) return result;
  std::string headerText, payloadText, signature;
  if (!base64UrlDecode(token.substr(0, first), headerText) || !base64UrlDecode(token.substr(first + 1, second - first - 1), payloadText) ||
      !base64UrlDecode(token.substr(second + 1), signature)) {
    return result;
  }
  nlohmann::json header = nlohmann::json::parse(headerText, nullptr, false);
  // Fixing the algorithm keeps a token from choosing its own, such as `none`.
  if (!header.is_object() || !header.contains("alg") || header["alg"] != "HS256") return result;
  // The signature covers the first two parts as received. Re-encoding the parsed JSON could change
  // the bytes and break the match.
  std::string expected = hmacSha256(secret, token.substr(0, second));
  if (!constantTimeEqual(expected, signature)) {
    result.check = JwtCheck::badSignature;
    return result;
  }
  // The payload is parsed only once its signature has matched.
  nlohmann::json claims = nlohmann::json::parse(payloadText, nullptr, false);
  if (!claims.is_object()) return result;
  if (!claims.contains("exp") || !claims["exp"].is_number()) {
    result.check = JwtCheck::badClaims;
    return result;
  }
  // A token whose `exp` is 1000 is already expired when `now` is 1000.
  if (claims["exp"].get<double>() <= static_cast<double>(now)) {
    result.check = JwtCheck::expired;
    return result;
  }
  if (!claims.contains("role") || !claims["role"].is_string()) {
    result.check = JwtCheck::badClaims;
    return result;
  }
  std::string role = claims["role"];
  if (role != "anon" && role != "authenticated" && role != "service_role") {
    result.check = JwtCheck::badClaims;
    return result;
  }
  // Only `authenticated` stands for a user, so only that role must carry a UUID in `sub`.
  if (role == "authenticated" && (!claims.contains("sub") || !claims["sub"].is_string() || !isUuid(claims["sub"].get<std::string>()))) {
    result.check = JwtCheck::badClaims;
    return result;
  }
  result.check = JwtCheck::ok;
  result.claims = std::move(claims);
  return result;
}

}  // namespace moasem::account
