#pragma once
#include <string>
#include <string_view>

namespace moasem {

// A name made fit to stand inside a file name: \ / : * ? " < > | and control
// characters removed, each run of white space turned into "_", cut to 36
// characters (code points), "미지정" when nothing is left. Leading and
// trailing white space is dropped first, so "  " gives "미지정".
std::string safeFileNamePart(std::string_view name);

}  // namespace moasem
