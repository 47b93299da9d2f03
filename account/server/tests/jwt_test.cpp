/*
 * Checks token verification, the mapping from API key and Authorization header to a database role,
 * and a few encoding helpers. Tokens are signed on the spot with the same secret that the key set
 * carries, and the current time is passed in as a plain number, so expiry is tested without a
 * clock. Refused callers are observed through the status of the thrown ApiError.
 */
#include <gtest/gtest.h>

#include "account/server/src/api_error.h"
#include "account/server/src/caller.h"
#include "account/server/src/crypto_util.h"
#include "account/server/src/jwt.h"

namespace moasem::account {
namespace {

const std::string kSecret = "a-test-secret-of-at-least-thirty-two-chars";
const std::string kUser = "0b6f6c1e-1111-4111-8111-111111111111";

nlohmann::json claims(int64_t exp, const std::string& role = "authenticated") {
  return {{"sub", kUser}, {"role", role}, {"exp", exp}, {"aud", "authenticated"}};
}

TEST(Jwt, SignedTokensVerifyAndOthersDoNot) {
  std::string token = signJwt(claims(2000), kSecret);
  EXPECT_EQ(verifyJwt(token, kSecret, 1000).check, JwtCheck::ok);
  // Expiry is inclusive: a token with exp 2000 is already expired when the time is 2000.
  EXPECT_EQ(verifyJwt(token, kSecret, 2000).check, JwtCheck::expired);
  EXPECT_EQ(verifyJwt(token, "another-secret-of-at-least-thirty-two-chars", 1000).check, JwtCheck::badSignature);
  // The signature is valid here, so it is the role alone that gets the token refused.
  EXPECT_EQ(verifyJwt(signJwt(claims(2000, "postgres"), kSecret), kSecret, 1000).check, JwtCheck::badClaims);
  // alg "none" with the signature dropped is never accepted.
  std::string header = base64UrlEncode(R"({"alg":"none","typ":"JWT"})");
  // The claims are acceptable and unexpired, so the refusal can only come from the header or the
  // empty signature.
  std::string payload = base64UrlEncode(claims(2000).dump());
  EXPECT_NE(verifyJwt(header + "." + payload + ".", kSecret, 1000).check, JwtCheck::ok);
  EXPECT_EQ(verifyJwt("a.b", kSecret, 1000).check, JwtCheck::malformed);
  EXPECT_EQ(verifyJwt("", kSecret, 1000).check, JwtCheck::malformed);
}

TEST(Caller, KeysAndTokensGiveTheRole) {
  ApiKeys keys{"sb_publishable_aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "sb_secret_bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb", kSecret};
  int64_t now = 1000;
  EXPECT_EQ(resolveCaller(keys.publishable, "", keys, now).role, "anon");
  // Repeating the API key as the bearer token adds no identity; the role still comes from the key.
  EXPECT_EQ(resolveCaller(keys.publishable, "Bearer " + keys.publishable, keys, now).role, "anon");
  EXPECT_EQ(resolveCaller(keys.service, "Bearer " + keys.service, keys, now).role, "service_role");
  Caller user = resolveCaller(keys.publishable, "Bearer " + signJwt(claims(2000), kSecret), keys, now);
  EXPECT_EQ(user.role, "authenticated");
  EXPECT_EQ(user.claims["sub"], kUser);
  // Gives 0 when nothing is thrown, so a wrongly accepted caller fails the comparison with 401.
  auto code = [&](const std::string& apikey, const std::string& auth) {
    try {
      resolveCaller(apikey, auth, keys, now);
    } catch (const ApiError& e) {
      return e.status;
    }
    return 0;
  };
  EXPECT_EQ(code("", ""), 401);
  EXPECT_EQ(code("wrong", ""), 401);
  EXPECT_EQ(code(keys.publishable, "Bearer " + signJwt(claims(500), kSecret)), 401);
  EXPECT_EQ(code(keys.publishable, "Bearer " + signJwt(claims(2000), "another-secret-of-at-least-thirty-two")), 401);
  EXPECT_EQ(code(keys.publishable, "Token x"), 401);
}

TEST(CryptoUtil, CodesAndUuids) {
  for (int i = 0; i < 50; ++i) {
    std::string code = randomDigits(6);
    ASSERT_EQ(code.size(), 6u);
    for (char c : code) ASSERT_TRUE(c >= '0' && c <= '9');
    EXPECT_TRUE(isUuid(randomUuid()));
  }
  std::string out;
  EXPECT_TRUE(base64UrlDecode(base64UrlEncode("hello!"), out));
  EXPECT_EQ(out, "hello!");
  // One symbol carries only 6 bits, too few for a byte.
  EXPECT_FALSE(base64UrlDecode("a", out));
  EXPECT_FALSE(jsonNestingWithin(std::string(40, '['), 32));
  // Brackets inside a string do not count as nesting; the real depth here is 1.
  EXPECT_TRUE(jsonNestingWithin("{\"a\":\"[[[[[[[[\"}", 2));
}

}  // namespace
}  // namespace moasem::account
