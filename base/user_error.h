#pragma once
#include <stdexcept>
#include <string>

namespace moasem {

// A failure whose message is the Korean sentence shown to the user as it is.
class UserError : public std::runtime_error {
 public:
  explicit UserError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace moasem
