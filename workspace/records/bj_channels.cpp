/*
 * Decides which channel ids are valid on three platforms and converts them between JSON and
 * records. Reading JSON and setting a name's channels both go through isValidChannelId, so a bad
 * id is dropped the same way on either path while the good ones beside it stay. A name left
 * without a valid id is not kept: reading skips it and setting erases it. The writers do not check
 * again.
 */
#include "workspace/records/bj_channels.h"

#include "engine/common/json_clean.h"

namespace moasem {
namespace {

bool isLowerDigitOrUnderscore(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; }
// Underscore passes as well, through the helper it calls.
bool isAsciiLetterOrDigit(char c) { return (c >= 'A' && c <= 'Z') || isLowerDigitOrUnderscore(c); }

template <class Allowed>
bool allOf(std::string_view text, Allowed allowed) {
  for (char c : text)
    if (!allowed(c)) return false;
  return true;
}

// Both bounds are inclusive and count bytes, which equal characters here because the allowed sets
// are ASCII.
bool lengthWithin(std::string_view text, std::size_t min, std::size_t max) { return text.size() >= min && text.size() <= max; }

bool isYoutubeHandle(std::string_view id) {
  if (id.empty() || id.front() != '@') return false;
  auto rest = id.substr(1);
  // The length is counted without the @, so @abc passes and @ab does not.
  return lengthWithin(rest, 3, 30) && allOf(rest, [](char c) { return isAsciiLetterOrDigit(c) || c == '.' || c == '-'; });
}

bool isYoutubeChannelPath(std::string_view id) {
  constexpr std::string_view prefix = "channel/UC";
  if (id.substr(0, prefix.size()) != prefix) return false;
  auto rest = id.substr(prefix.size());
  // The prefix has 10 characters, so a valid path is exactly 32 long. Unlike in a handle, a dot is
  // refused.
  return rest.size() == 22 && allOf(rest, [](char c) { return isAsciiLetterOrDigit(c) || c == '-'; });
}

std::optional<std::string> validId(ChannelPlatform platform, const Json* value) {
  // The cleaned text is what gets checked and returned, not the raw value.
  auto text = cleanOptionalText(value);
  if (text && isValidChannelId(platform, *text)) return text;
  return std::nullopt;
}

BjChannels onlyValid(const BjChannels& channels) {
  auto keep = [](ChannelPlatform platform, const std::optional<std::string>& id) -> std::optional<std::string> {
    if (id && isValidChannelId(platform, *id)) return id;
    return std::nullopt;
  };
  // The values are matched by position, so their order has to follow the fields of BjChannels.
  return {keep(ChannelPlatform::panda, channels.panda), keep(ChannelPlatform::soop, channels.soop), keep(ChannelPlatform::youtube, channels.youtube)};
}

}  // namespace

bool isValidChannelId(ChannelPlatform platform, std::string_view id) {
  switch (platform) {
    case ChannelPlatform::panda: return lengthWithin(id, 2, 30) && allOf(id, isLowerDigitOrUnderscore);
    case ChannelPlatform::soop: return lengthWithin(id, 3, 30) && allOf(id, isLowerDigitOrUnderscore);
    case ChannelPlatform::youtube: return isYoutubeHandle(id) || isYoutubeChannelPath(id);
  }
  return false;
}

std::optional<BjChannels> bjChannelsFromJson(const Json& value) {
  if (!value.is_object()) return std::nullopt;
  BjChannels channels{validId(ChannelPlatform::panda, jsonField(value, "panda")), validId(ChannelPlatform::soop, jsonField(value, "soop")),
                      validId(ChannelPlatform::youtube, jsonField(value, "youtube"))};
  if (channels.empty()) return std::nullopt;
  return channels;
}

Json bjChannelsToJson(const BjChannels& channels) {
  Json out = Json::object();
  // An absent id leaves its key out instead of writing null.
  if (channels.panda) out["panda"] = *channels.panda;
  if (channels.soop) out["soop"] = *channels.soop;
  if (channels.youtube) out["youtube"] = *channels.youtube;
  return out;
}

BjChannelMap bjChannelMapFromJson(const Json& value) {
  BjChannelMap map;
  if (!value.is_object()) return map;
  for (const auto& [name, entry] : value.items())
    if (auto channels = bjChannelsFromJson(entry)) map[name] = std::move(*channels);
  return map;
}

Json bjChannelMapToJson(const BjChannelMap& map) { return orderedMapToJson(map, bjChannelsToJson); }

void setBjChannels(BjChannelMap& map, const std::string& name, const BjChannels& channels) {
  // Panda channels holding only the id Ab fail on the capital A, so the name's existing entry is
  // erased, not left as it was.
  BjChannels valid = onlyValid(channels);
  if (valid.empty()) map.erase(name);
  else map.set(name, std::move(valid));
}

}  // namespace moasem
