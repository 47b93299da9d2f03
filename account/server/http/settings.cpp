/*
 * Builds one flat string map from an optional JSON file and then the process environment, or
 * straight from a given map. Values stay text until a typed reader converts them, so a malformed
 * number throws when it is read, not at load.
 */
#include "account/server/http/settings.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

extern char** environ;

namespace moasem::server {

std::string environmentName(const std::string& key) {
  std::string name = "MOASEM_";
  for (char c : key) name += c == '.' || c == '-' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

Settings Settings::fromMap(std::map<std::string, std::string> values) {
  Settings settings;
  settings.values_ = std::move(values);
  return settings;
}

Settings Settings::load(const std::string& filePath) {
  Settings settings;
  if (!filePath.empty()) {
    std::ifstream in(filePath);
    if (!in) throw std::runtime_error("settings file not readable: " + filePath);
    std::stringstream buffer;
    buffer << in.rdbuf();
    // With exceptions off, broken JSON yields a discarded value, which is not an object, so the
    // next check catches both cases.
    nlohmann::json parsed = nlohmann::json::parse(buffer.str(), nullptr, false);
    if (!parsed.is_object()) throw std::runtime_error("settings file is not a JSON object: " + filePath);
    for (auto& [key, value] : parsed.items()) {
      // A null is skipped and so reads as missing; fractions, arrays and nested objects are kept
      // as their JSON text.
      if (value.is_string()) settings.values_[key] = value.get<std::string>();
      else if (value.is_boolean()) settings.values_[key] = value.get<bool>() ? "true" : "false";
      else if (value.is_number_integer()) settings.values_[key] = std::to_string(value.get<int64_t>());
      else if (!value.is_null()) settings.values_[key] = value.dump();
    }
  }
  // The environment wins over the file.
  for (char** entry = environ; entry && *entry; ++entry) {
    std::string pair(*entry);
    auto eq = pair.find('=');
    if (eq == std::string::npos || pair.rfind("MOASEM_", 0) != 0) continue;
    // Seven is the length of the prefix: MOASEM_JWT_SECRET=a=b gives the key jwt_secret and the
    // value a=b, since only the first '=' splits.
    std::string name = pair.substr(7, eq - 7);
    std::string key;
    for (char c : name) key += c == '_' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    settings.values_[key] = pair.substr(eq + 1);
  }
  return settings;
}

std::optional<std::string> Settings::find(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

std::string Settings::text(const std::string& key, const std::string& fallback) const {
  auto value = find(key);
  return value ? *value : fallback;
}

std::string Settings::required(const std::string& key) const {
  auto value = find(key);
  if (!value || value->empty()) throw std::runtime_error("setting missing: " + key + " (or " + environmentName(key) + ")");
  return *value;
}

int64_t Settings::number(const std::string& key, int64_t fallback) const {
  auto value = find(key);
  if (!value || value->empty()) return fallback;
  try {
    size_t used = 0;
    int64_t parsed = std::stoll(*value, &used);
    // stoll stops at the first character it cannot use: "60s" gives 60 with 2 of 3 characters
    // used, and is refused here.
    if (used != value->size()) throw std::invalid_argument(key);
    return parsed;
  } catch (const std::exception&) {
    throw std::runtime_error("setting is not a whole number: " + key);
  }
}

bool Settings::flag(const std::string& key, bool fallback) const {
  auto value = find(key);
  if (!value || value->empty()) return fallback;
  // Other non-empty text, such as "on" or "TRUE", gives false and not the fallback.
  return *value == "true" || *value == "1" || *value == "yes";
}

}  // namespace moasem::server
