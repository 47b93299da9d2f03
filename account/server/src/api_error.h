#pragma once
#include <stdexcept>
#include <string>

namespace moasem::account {

// An answer of the REST interface that is not a success: the HTTP status and
// the body fields {code, details, hint, message}.
struct ApiError : std::runtime_error {
  ApiError(int status, std::string code, std::string message, std::string details = "", std::string hint = "")
      : std::runtime_error(message), status(status), code(std::move(code)), details(std::move(details)), hint(std::move(hint)) {}
  int status;
  std::string code;
  std::string details;
  std::string hint;
};

}  // namespace moasem::account
