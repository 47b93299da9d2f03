#pragma once
// Document settings shared by the workbooks and the printouts: the company
// signature and the watermark. Device-local, stored as JSON under
// kDocumentSettingsKey in the member-scoped store.

#include <optional>
#include <string>
#include <string_view>

#include "base/json.h"

namespace moasem {

inline constexpr std::string_view kDocumentSettingsKey = "moasem:doc-settings";

enum class Watermark { none, confidential, copy, review };

struct DocumentSettings {
  std::optional<std::string> signature;  // PNG data URL
  bool useSignature = false;
  Watermark watermark = Watermark::none;
};

std::string_view watermarkText(Watermark watermark);   // "none", "confidential", "copy", "review"
std::string_view watermarkLabel(Watermark watermark);  // "없음", "대외비", "사본", "검토용"

// Tolerant: a signature that is not a PNG data URL reads as none,
// `useSignature` is on only when stored as true, an unknown watermark is none.
DocumentSettings documentSettingsFromJson(const Json& value);
Json documentSettingsToJson(const DocumentSettings& settings);

// The signature as documents carry it: only when switched on and present.
std::optional<std::string> documentSignature(const DocumentSettings& settings);
// The watermark label for documents; none for Watermark::none.
std::optional<std::string> documentWatermark(const DocumentSettings& settings);

}  // namespace moasem
