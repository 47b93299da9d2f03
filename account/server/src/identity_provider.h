#pragma once
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "account/server/http/settings.h"

namespace moasem::account {

// What a provider tells about the person who signed in.
struct ProviderIdentity {
  std::string subject;
  std::string email;  // empty when the provider gave none
  bool emailVerified = false;
  std::string name;
};

// One OAuth provider (Kakao, Google, Naver, or the stand-in).
class IdentityProvider {
 public:
  virtual ~IdentityProvider() = default;
  // Where the browser goes to sign in; `hints` are passed on only by the stand-in.
  virtual std::string authorizeUrl(const std::string& state, const std::string& callbackUrl, const std::map<std::string, std::string>& hints) = 0;
  // Exchanges the code the provider returned; nullopt when refused.
  virtual std::optional<ProviderIdentity> exchange(const std::string& code, const std::string& callbackUrl) = 0;
};

// The stand-in provider's codes: a page of the account server itself (only
// in development mode) answers for every provider.
class StandInDesk {
 public:
  std::string issue(const ProviderIdentity& identity);  // a one-time code, valid one minute
  std::optional<ProviderIdentity> redeem(const std::string& code);

 private:
  struct Entry {
    ProviderIdentity identity;
    std::chrono::steady_clock::time_point expires;
  };
  std::mutex mutex_;
  std::map<std::string, Entry> codes_;
};

// `provider` is the key sent by clients: google, custom:kakao, custom:naver.
// With `oauth_mode` "standin" every provider is the stand-in at
// {public_url}/auth/v1/standin; otherwise the real provider with
// `oauth_{kakao|google|naver}_client_id` and `_client_secret`.
std::unique_ptr<IdentityProvider> makeProvider(const std::string& provider, const server::Settings& settings, const std::string& publicUrl,
                                               StandInDesk& desk);

}  // namespace moasem::account
