#pragma once
// The streaming channels of each BJ: ids on 팬더티비, SOOP and 유튜브.
// Invalid ids are dropped when read; a BJ without any valid id has no entry.

#include <optional>
#include <string>
#include <string_view>

#include "base/json.h"
#include "base/ordered_map.h"

namespace moasem {

enum class ChannelPlatform { panda, soop, youtube };

struct BjChannels {
  std::optional<std::string> panda;
  std::optional<std::string> soop;
  std::optional<std::string> youtube;  // "@handle" or "channel/UC…"
  bool empty() const { return !panda && !soop && !youtube; }
  bool operator==(const BjChannels&) const = default;
};

// BJ name → channels, in stored order.
using BjChannelMap = OrderedMap<std::string, BjChannels>;

// panda [a-z0-9_]{2,30}; soop [a-z0-9_]{3,30}; youtube "@" + [A-Za-z0-9._-]{3,30}
// or "channel/UC" + [A-Za-z0-9_-]{22}.
bool isValidChannelId(ChannelPlatform platform, std::string_view id);

// Only the valid ids; none when no id is valid (or the value is no object).
std::optional<BjChannels> bjChannelsFromJson(const Json& value);
Json bjChannelsToJson(const BjChannels& channels);
BjChannelMap bjChannelMapFromJson(const Json& value);
Json bjChannelMapToJson(const BjChannelMap& map);

// Keeps the valid ids of `channels` for the BJ, or removes its entry when none
// is valid.
void setBjChannels(BjChannelMap& map, const std::string& name, const BjChannels& channels);

}  // namespace moasem
