#include "account/server/src/identity_provider.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

#include "account/server/http/request_log.h"
#include "account/server/src/crypto_util.h"

namespace moasem::account {
namespace {

// Percent-encodes the bytes that may not stand bare in a query value: `custom:kakao` becomes
// `custom%3Akakao`. The loop variable is unsigned because a UTF-8 byte above 127 could otherwise
// be negative, which isalnum does not accept and which would index `hex` out of range.
std::string encode(const std::string& text) {
  std::string out;
  static const char* hex = "0123456789ABCDEF";
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') out += static_cast<char>(c);
    else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

class StandInProvider : public IdentityProvider {
 public:
  StandInProvider(std::string provider, std::string pageUrl, StandInDesk& desk)
      : provider_(std::move(provider)), pageUrl_(std::move(pageUrl)), desk_(desk) {}
  std::string authorizeUrl(const std::string& state, const std::string& callbackUrl, const std::map<std::string, std::string>& hints) override {
    std::string url = pageUrl_ + "?provider=" + encode(provider_) + "&state=" + encode(state) + "&redirect_uri=" + encode(callbackUrl);
    for (const auto& [key, value] : hints) url += "&" + encode(key) + "=" + encode(value);
    return url;
  }
  // The callback address is not compared: the desk ties a code to an identity and an expiry only.
  std::optional<ProviderIdentity> exchange(const std::string& code, const std::string&) override { return desk_.redeem(code); }

 private:
  std::string provider_;
  std::string pageUrl_;
  StandInDesk& desk_;
};

struct RealEndpoints {
  std::string authorize, tokenHost, tokenPath, userHost, userPath, scope;
};

// The standard authorization-code exchange, then the provider's user record.
class OAuthProvider : public IdentityProvider {
 public:
  OAuthProvider(std::string key, RealEndpoints endpoints, std::string clientId, std::string clientSecret)
      : key_(std::move(key)), e_(std::move(endpoints)), clientId_(std::move(clientId)), clientSecret_(std::move(clientSecret)) {}
  std::string authorizeUrl(const std::string& state, const std::string& callbackUrl, const std::map<std::string, std::string>&) override {
    std::string url =
        e_.authorize + "?response_type=code&client_id=" + encode(clientId_) + "&redirect_uri=" + encode(callbackUrl) + "&state=" + encode(state);
    // Naver's endpoints have an empty scope, so the parameter is left out for it.
    if (!e_.scope.empty()) url += "&scope=" + encode(e_.scope);
    return url;
  }
  std::optional<ProviderIdentity> exchange(const std::string& code, const std::string& callbackUrl) override {
    httplib::SSLClient tokenClient(e_.tokenHost);
    tokenClient.set_connection_timeout(10);
    tokenClient.set_read_timeout(10);
    // OAuth has the token endpoint compare redirect_uri with the one used at sign-in, so the
    // caller must pass the same callbackUrl here as to authorizeUrl().
    httplib::Params form{{"grant_type", "authorization_code"},
                         {"code", code},
                         {"redirect_uri", callbackUrl},
                         {"client_id", clientId_},
                         {"client_secret", clientSecret_}};
    auto tokenAnswer = tokenClient.Post(e_.tokenPath.c_str(), form);
    // The first test covers a failed connection or a timeout, where there is no response to read a
    // status from. The log line names the provider but neither the code nor the secret.
    if (!tokenAnswer || tokenAnswer->status != 200) {
      server::logLine("oauth: " + key_ + " token exchange refused");
      return std::nullopt;
    }
    // With exceptions switched off, text that does not parse gives a discarded value, which
    // is_object() rejects like any other non-object.
    nlohmann::json token = nlohmann::json::parse(tokenAnswer->body, nullptr, false);
    if (!token.is_object() || !token.contains("access_token") || !token["access_token"].is_string()) return std::nullopt;
    httplib::SSLClient userClient(e_.userHost);
    userClient.set_connection_timeout(10);
    userClient.set_read_timeout(10);
    httplib::Headers headers{{"Authorization", "Bearer " + token["access_token"].get<std::string>()}};
    auto userAnswer = userClient.Get(e_.userPath.c_str(), headers);
    if (!userAnswer || userAnswer->status != 200) return std::nullopt;
    nlohmann::json user = nlohmann::json::parse(userAnswer->body, nullptr, false);
    if (!user.is_object()) return std::nullopt;
    return readUser(user);
  }

 private:
  // Maps each provider's own record shape to a ProviderIdentity. `key_` is the full client key
  // here, with its `custom:` prefix, so these comparisons must not use the short names of
  // makeProvider().
  std::optional<ProviderIdentity> readUser(const nlohmann::json& user) const {
    ProviderIdentity id;
    auto str = [](const nlohmann::json& j, const char* k) { return j.contains(k) && j[k].is_string() ? j[k].get<std::string>() : std::string(); };
    if (key_ == "google") {
      id.subject = str(user, "sub");
      id.email = str(user, "email");
      id.emailVerified = user.value("email_verified", false);
      id.name = str(user, "name");
    } else if (key_ == "custom:kakao") {
      // Kakao sends its id as a JSON number, while a subject is text: 12345 becomes "12345".
      if (user.contains("id") && user["id"].is_number_integer()) id.subject = std::to_string(user["id"].get<int64_t>());
      if (user.contains("kakao_account") && user["kakao_account"].is_object()) {
        const auto& account = user["kakao_account"];
        id.email = str(account, "email");
        // Both flags must be true, and a missing one counts as false.
        id.emailVerified = account.value("is_email_verified", false) && account.value("is_email_valid", false);
      }
    } else if (key_ == "custom:naver") {
      if (user.contains("response") && user["response"].is_object()) {
        id.subject = str(user["response"], "id");
        id.email = str(user["response"], "email");
        id.emailVerified = false;  // the provider does not say
      }
    }
    // An email alone is not enough to identify someone. A record without a usable subject ends
    // here as a refused sign-in.
    if (id.subject.empty()) return std::nullopt;
    return id;
  }

  std::string key_;
  RealEndpoints e_;
  std::string clientId_, clientSecret_;
};

}  // namespace

// Expired codes are swept out on each issue, so codes that nobody redeems do not pile up. The
// steady clock keeps the one-minute limit independent of changes to the system time. The 24 random
// bytes make a code of 32 base64url characters.
std::string StandInDesk::issue(const ProviderIdentity& identity) {
  std::string code = base64UrlEncode(randomBytes(24));
  std::lock_guard<std::mutex> lock(mutex_);
  auto now = std::chrono::steady_clock::now();
  for (auto it = codes_.begin(); it != codes_.end();) it = it->second.expires < now ? codes_.erase(it) : std::next(it);
  codes_[code] = {identity, now + std::chrono::minutes(1)};
  return code;
}

std::optional<ProviderIdentity> StandInDesk::redeem(const std::string& code) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = codes_.find(code);
  if (it == codes_.end()) return std::nullopt;
  Entry entry = it->second;
  // Erased before the expiry check and under the same lock as the lookup, so of two requests with
  // the same code only one can get the identity.
  codes_.erase(it);
  if (entry.expires < std::chrono::steady_clock::now()) return std::nullopt;
  return entry.identity;
}

std::unique_ptr<IdentityProvider> makeProvider(const std::string& provider, const server::Settings& settings, const std::string& publicUrl,
                                               StandInDesk& desk) {
  if (settings.text("oauth_mode", "standin") == "standin") {
    return std::make_unique<StandInProvider>(provider, publicUrl + "/auth/v1/standin", desk);
  }
  // Cuts the 7 characters of `custom:`, so `custom:kakao` selects the endpoints and the setting
  // names by `kakao`. The uncut name still goes to OAuthProvider, whose readUser() compares
  // against it.
  std::string key = provider.rfind("custom:", 0) == 0 ? provider.substr(7) : provider;
  RealEndpoints endpoints;
  if (key == "google") {
    endpoints = {"https://accounts.google.com/o/oauth2/v2/auth",
                 "oauth2.googleapis.com",
                 "/token",
                 "openidconnect.googleapis.com",
                 "/v1/userinfo",
                 "openid email profile"};
  } else if (key == "kakao") {
    endpoints = {"https://kauth.kakao.com/oauth/authorize", "kauth.kakao.com", "/oauth/token", "kapi.kakao.com", "/v2/user/me",
                 "account_email profile_nickname"};
  } else if (key == "naver") {
    endpoints = {"https://nid.naver.com/oauth2.0/authorize", "nid.naver.com", "/oauth2.0/token", "openapi.naver.com", "/v1/nid/me", ""};
  } else {
    // An unknown provider gives a null pointer, which the caller must test before use.
    return nullptr;
  }
  return std::make_unique<OAuthProvider>(provider, endpoints, settings.required("oauth_" + key + "_client_id"),
                                         settings.required("oauth_" + key + "_client_secret"));
}

}  // namespace moasem::account
