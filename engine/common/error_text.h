#pragma once
// The text of a caught error, for messages that end in " 원래 오류: {error}".

#include <exception>
#include <string>

namespace moasem {

// The exception's message (for a workbook that could not be read, the
// Korean sentence of its kind); when it has none, or the thrown value is not an
// exception, its text form (a thrown string as it is), else "알 수 없는 오류".
std::string errorText(const std::exception& error);
std::string errorText(std::exception_ptr error);

// For use inside a catch block: the text of the exception being handled.
std::string currentErrorText();

}  // namespace moasem
