#pragma once
// The protected secret store on Linux: the freedesktop Secret Service
// (GNOME Keyring, KWallet, KeePassXC) through libsecret, on the session bus.
// Items carry the schema "com.moasem.app.Secret" and the attribute "name".
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "desktop/src/lib/platform_services.h"

namespace moasem {

class SecretServiceStore : public SecretStore {
 public:
  // Whether the service answers is found out once, on first use.
  std::string unavailableReason() override;
  std::optional<std::string> read(const std::string& name) override;
  void write(const std::string& name, const std::string& value) override;
  void remove(const std::string& name) override;
  std::vector<std::string> names() override;

 private:
  std::mutex mutex_;
  std::optional<std::string> reason_;
};

}  // namespace moasem
