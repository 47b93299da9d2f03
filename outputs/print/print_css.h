#pragma once
// The stylesheet of the printed documents: A4 sheets, one page per sheet,
// the header line, ledgers, tables, the signature and the watermark.

#include <string_view>

namespace moasem::print {

extern const std::string_view kPrintCss;

}  // namespace moasem::print
