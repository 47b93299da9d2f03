#pragma once
// The payer's signature line of the printed statements.

#include <optional>
#include <string>
#include <string_view>

namespace moasem::print {

// A PNG data URL whose payload is plain base64: the only picture a printed
// page embeds, so nothing else can reach into an attribute or out of the file.
bool isPrintableSignature(std::string_view dataUrl);

// "지급자 : " + the picture + " (서명 또는 인)"; empty without a usable signature.
std::string renderSignatureLine(const std::optional<std::string>& signatureDataUrl);

}  // namespace moasem::print
