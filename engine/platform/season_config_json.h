#pragma once
// Stored form of the season settings. Reading is tolerant: each field is
// cleaned on its own, malformed list entries are dropped, defaults fill the
// gaps and unknown fields are dropped. Writing keeps a fixed field order and
// leaves optional fields out when absent.

#include <optional>
#include <string_view>

#include "base/json.h"
#include "base/json_writer.h"
#include "engine/platform/season_config.h"

namespace moasem {

struct SeasonConfigReading {
  // States written by an older format version stored "no default rate" as 0.
  bool legacy = false;
};

SeasonConfig seasonConfigFromJson(const Json& value, SeasonConfigReading reading = {});
Json seasonConfigToJson(const SeasonConfig& config);

// The pieces, for records that embed them (BJ rules carry the same tax mode
// and exchange code fields).
std::vector<SourceFee> sourceFeesFromJson(const Json* value);
std::vector<McFee> mcFeesFromJson(const Json* value);
std::vector<Agency> agenciesFromJson(const Json* value);
std::vector<MoneyLine> moneyLinesFromJson(const Json* value);
std::optional<PayCycle> payCycleFromJson(const Json* value);

Json sourceFeeToJson(const SourceFee& fee);
Json mcFeeToJson(const McFee& fee);
Json agencyToJson(const Agency& agency);
Json moneyLineToJson(const MoneyLine& line);
Json payCycleToJson(const PayCycle& cycle);

// The same forms written straight to a stream.
void writeSeasonConfig(JsonWriter& w, const SeasonConfig& config);
void writeSourceFee(JsonWriter& w, const SourceFee& fee);
void writeMcFee(JsonWriter& w, const McFee& fee);
void writeAgency(JsonWriter& w, const Agency& agency);
void writeMoneyLine(JsonWriter& w, const MoneyLine& line);
void writePayCycle(JsonWriter& w, const PayCycle& cycle);

// A parked platform's config read back: only the four platform ids are
// accepted as keys, and the config's platform is forced to its key.
std::optional<SeasonConfig> profileConfigFromJson(std::string_view key, const Json& value, SeasonConfigReading reading = {});

// Merges a partial config (JSON object of the fields to change) into the
// current one; the result is cleaned like a stored config. A patch that is
// not an object changes nothing.
SeasonConfig mergeSeasonConfig(const SeasonConfig& current, const Json& patch);

}  // namespace moasem
