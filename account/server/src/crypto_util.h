#pragma once
#include <string>
#include <string_view>

namespace moasem::account {

std::string randomBytes(size_t count);                // OpenSSL's secure generator; throws on failure
std::string base64UrlEncode(std::string_view bytes);  // unpadded
bool base64UrlDecode(std::string_view text, std::string& out);
std::string hexEncode(std::string_view bytes);
std::string sha256(std::string_view bytes);
std::string hmacSha256(std::string_view key, std::string_view message);
bool constantTimeEqual(std::string_view a, std::string_view b);
// A random decimal code of `digits` digits, uniform over its range.
std::string randomDigits(int digits);
// A random version-4 UUID in lower case.
std::string randomUuid();
bool isUuid(std::string_view text);

}  // namespace moasem::account
