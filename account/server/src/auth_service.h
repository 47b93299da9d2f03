#pragma once
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "account/server/http/settings.h"
#include "account/server/src/db.h"
#include "account/server/src/identity_provider.h"
#include "account/server/src/mailer.h"

namespace moasem::account {

struct AuthRequest {
  std::string method;
  std::string route;  // the path after /auth/v1, e.g. "/otp"
  std::map<std::string, std::string> query;
  std::string body;
  std::string apikey;
  std::string authorization;
  std::string clientAddress;
};

struct AuthResponse {
  int status = 200;
  std::string body;
  std::string contentType = "application/json";
  std::string location;  // redirects
};

struct AuthConfig {
  std::string jwtSecret;
  std::string publishableKey;
  std::string serviceKey;
  std::string publicUrl;  // this server's base URL as browsers reach it
  std::string siteUrl;    // where redirects go when redirect_to is not allowed
  std::vector<std::string> redirectOrigins;
  std::vector<std::string> providers;  // enabled provider keys as clients send them
  int64_t accessTokenSeconds = 3600;
  int64_t codeSeconds = 600;
  int64_t resendSeconds = 60;
  int64_t perAddressHourly = 5;
  int64_t perClientHourly = 30;
  int64_t maxWrongTries = 5;
  int64_t refreshGraceSeconds = 10;
  int64_t flowSeconds = 300;
  bool devMode = false;
};

AuthConfig authConfigFrom(const server::Settings& settings);

// The sign-in interface: e-mail codes, OAuth (browser and PKCE kinds), token
// refresh with rotation, sign-out and the user record.
class AuthService {
 public:
  AuthService(DbPool& pool, AuthConfig config, const server::Settings& settings);
  AuthResponse handle(const AuthRequest& request);
  DevMailbox& mailbox() { return mailbox_; }

 private:
  AuthResponse sendCode(const AuthRequest& request);
  AuthResponse verifyCode(const AuthRequest& request);
  AuthResponse token(const AuthRequest& request);
  AuthResponse refresh(const nlohmann::json& body);
  AuthResponse exchangePkce(const nlohmann::json& body);
  AuthResponse logout(const AuthRequest& request);
  AuthResponse user(const AuthRequest& request);
  AuthResponse authorize(const AuthRequest& request);
  AuthResponse callback(const AuthRequest& request);
  AuthResponse standInPage(const AuthRequest& request);
  AuthResponse devMailbox(const AuthRequest& request);

  nlohmann::json issueSession(DbConnection& db, const std::string& userId, const std::string& sessionId, const std::string& method);
  std::string newSession(DbConnection& db, const std::string& userId);
  std::string resolveUser(DbConnection& db, const std::string& provider, const ProviderIdentity& identity);
  std::string keyedDigest(const std::string& purpose, const std::string& value) const;
  std::string allowedRedirect(const std::string& requested) const;
  IdentityProvider* provider(const std::string& key);

  DbPool& pool_;
  AuthConfig config_;
  DevMailbox mailbox_;
  std::unique_ptr<Mailer> mailer_;
  StandInDesk standIn_;
  std::map<std::string, std::unique_ptr<IdentityProvider>> providers_;
};

// Auth error body {"code", "error_code", "msg"}.
AuthResponse authError(int status, const std::string& errorCode, const std::string& message);
// The origin (scheme://host[:port]) of an http(s) URL, empty otherwise.
std::string originOf(const std::string& url);
// base64url(SHA-256(verifier)) as PKCE's S256 method computes it.
std::string pkceChallenge(const std::string& verifier);

}  // namespace moasem::account
