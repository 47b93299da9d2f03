/*
 * Checks the signature's data URL character by character and, only if it passes, writes it into
 * the signature line.
 */
#include "outputs/print/print_signature.h"

namespace moasem::print {
namespace {

constexpr std::string_view kPngPrefix = "data:image/png;base64,";

bool isBase64Character(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/' || c == '=';
}

}  // namespace

bool isPrintableSignature(std::string_view dataUrl) {
  // substr clamps to the length, so a URL shorter than the prefix just compares unequal.
  if (dataUrl.substr(0, kPngPrefix.size()) != kPngPrefix) return false;
  std::string_view payload = dataUrl.substr(kPngPrefix.size());
  if (payload.empty()) return false;
  for (char c : payload)
    if (!isBase64Character(c)) return false;
  return true;
}

std::string renderSignatureLine(const std::optional<std::string>& signatureDataUrl) {
  // The URL goes into the src attribute unescaped below, which relies on this check: the accepted
  // characters include no quote or angle bracket.
  if (!signatureDataUrl || !isPrintableSignature(*signatureDataUrl)) return {};
  return "<p class=\"signature\">지급자 : <img src=\"" + *signatureDataUrl + "\" alt=\"지급자 서명\"> (서명 또는 인)</p>";
}

}  // namespace moasem::print
