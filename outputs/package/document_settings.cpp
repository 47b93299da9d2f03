/*
 * Reads and writes the document settings as JSON and works out what a document carries from them.
 * One table ties each watermark to its stored text and its Korean label, and both directions of
 * the conversion go through it. Reading starts from the defaults and replaces a field only when
 * the stored value has the right type, so one bad field leaves the others as stored.
 */
#include "outputs/package/document_settings.h"

#include <array>

namespace moasem {
namespace {

constexpr std::string_view kPngDataUrlPrefix = "data:image/png;base64,";

struct WatermarkName {
  Watermark watermark;
  std::string_view text;
  std::string_view label;
};

constexpr std::array<WatermarkName, 4> kWatermarks = {{
    {Watermark::none, "none", "없음"},
    {Watermark::confidential, "confidential", "대외비"},
    {Watermark::copy, "copy", "사본"},
    {Watermark::review, "review", "검토용"},
}};

// A value with no row falls back to the first entry, so `none` must stay first.
const WatermarkName& nameOf(Watermark watermark) {
  for (const auto& name : kWatermarks)
    if (name.watermark == watermark) return name;
  return kWatermarks[0];
}

}  // namespace

std::string_view watermarkText(Watermark watermark) { return nameOf(watermark).text; }
std::string_view watermarkLabel(Watermark watermark) { return nameOf(watermark).label; }

DocumentSettings documentSettingsFromJson(const Json& value) {
  DocumentSettings settings;
  if (!value.is_object()) return settings;
  if (auto it = value.find("signature"); it != value.end() && it->is_string()) {
    const auto& text = it->get_ref<const std::string&>();
    // Searching backwards from position 0 can only match at the start, which makes this a prefix
    // test; the data after the prefix is not decoded.
    if (text.rfind(kPngDataUrlPrefix, 0) == 0) settings.signature = text;
  }
  if (auto it = value.find("useSignature"); it != value.end() && it->is_boolean()) settings.useSignature = it->get<bool>();
  if (auto it = value.find("watermark"); it != value.end() && it->is_string()) {
    const auto& text = it->get_ref<const std::string&>();
    for (const auto& name : kWatermarks)
      if (name.text == text) settings.watermark = name.watermark;
  }
  return settings;
}

Json documentSettingsToJson(const DocumentSettings& settings) {
  Json out = Json::object();
  // An absent signature is written as null, which fails the string test on reading and so comes
  // back as none.
  out["signature"] = settings.signature ? Json(*settings.signature) : Json(nullptr);
  out["useSignature"] = settings.useSignature;
  out["watermark"] = std::string(watermarkText(settings.watermark));
  return out;
}

std::optional<std::string> documentSignature(const DocumentSettings& settings) {
  if (settings.useSignature && settings.signature) return settings.signature;
  return std::nullopt;
}

std::optional<std::string> documentWatermark(const DocumentSettings& settings) {
  if (settings.watermark == Watermark::none) return std::nullopt;
  return std::string(watermarkLabel(settings.watermark));
}

}  // namespace moasem
