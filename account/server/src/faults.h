#pragma once
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace moasem::account {

// Test knobs of development mode: answer a method and path prefix with a
// status, after a delay, for a number of requests.
struct Fault {
  std::string method;  // empty: any
  std::string pathPrefix;
  int status = 500;
  int delayMs = 0;
  int remaining = 1;
};

class FaultBoard {
 public:
  // Throws std::invalid_argument for a malformed description.
  void add(const nlohmann::json& description);
  void clear();
  std::optional<Fault> take(const std::string& method, const std::string& path);

 private:
  std::mutex mutex_;
  std::vector<Fault> faults_;
};

}  // namespace moasem::account
