/*
 * Reduces whatever was thrown to one message for the user. currentErrorText passes the active
 * exception to the exception_ptr overload, which rethrows it to learn its type and hands standard
 * exceptions to the reference overload.
 */
#include "engine/common/error_text.h"

#include "base/xlsx_reader.h"

namespace moasem {
namespace {
constexpr const char* kUnknownError = "알 수 없는 오류";
}

std::string errorText(const std::exception& error) {
  // A workbook's technical reason stays in logs; the user reads its kind.
  if (const auto* workbook = dynamic_cast<const XlsxError*>(&error)) return xlsxFailureText(workbook->failure);
  const char* message = error.what();
  if (message == nullptr || *message == '\0') return kUnknownError;
  return message;
}

std::string errorText(std::exception_ptr error) {
  // Outside a catch block current_exception is null, and rethrow_exception must not be given a
  // null pointer.
  if (!error) return kUnknownError;
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return errorText(e);
  } catch (const std::string& s) {
    return s.empty() ? kUnknownError : s;
  } catch (const char* s) {
    return s != nullptr && *s != '\0' ? std::string(s) : kUnknownError;
  } catch (...) {
    return kUnknownError;
  }
}

std::string currentErrorText() { return errorText(std::current_exception()); }

}  // namespace moasem
