#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace moasem::server {

// Flat server settings: a JSON object file (keys to strings, numbers or
// booleans) overlaid by the environment, where key `jwt_secret` is read from
// MOASEM_JWT_SECRET. Nothing secret has a built-in value.
class Settings {
 public:
  static Settings load(const std::string& filePath);  // empty path: environment only
  static Settings fromMap(std::map<std::string, std::string> values);

  std::optional<std::string> find(const std::string& key) const;
  std::string text(const std::string& key, const std::string& fallback = "") const;
  // Throws std::runtime_error naming the key when it is missing or empty.
  std::string required(const std::string& key) const;
  int64_t number(const std::string& key, int64_t fallback) const;
  bool flag(const std::string& key, bool fallback) const;

 private:
  std::map<std::string, std::string> values_;
};

std::string environmentName(const std::string& key);

}  // namespace moasem::server
