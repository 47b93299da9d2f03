/*
 * Rebuilds the import's records from JSON, from the outside in: the merged import reads its files,
 * and each file reads its summary check, donation mix and duplicates. Required fields go through
 * at(), which throws when the key is missing, and optional ones through optionalField, contains()
 * or value(). Column mappings are read on their own path, where an unknown role fails the whole
 * mapping.
 */
#include "engine/wasm/import_records_from_json.h"

#include <stdexcept>

namespace moasem {

namespace {

std::vector<std::string> stringList(const Json& v) { return v.get<std::vector<std::string>>(); }

// A missing key and a null both give nullopt, but a value of the wrong type still throws: for a
// string field, null is accepted and 3 is not.
template <class T>
std::optional<T> optionalField(const Json& object, const char* key) {
  if (!object.contains(key) || object[key].is_null()) return std::nullopt;
  return object[key].get<T>();
}

// Filled by position, rows before won. Both are 64-bit integers, so a swap would compile
// unnoticed.
StreamDonateCategoryMix categoryMixFromJson(const Json& v) {
  return {v.at("rows").get<std::int64_t>(), v.at("won").get<std::int64_t>()};
}

// All five categories must be present, even those with no rows.
StreamDonateMix streamDonateMixFromJson(const Json& v) {
  StreamDonateMix mix;
  mix.panda = categoryMixFromJson(v.at("panda"));
  mix.youtube = categoryMixFromJson(v.at("youtube"));
  mix.account = categoryMixFromJson(v.at("account"));
  mix.chzzk = categoryMixFromJson(v.at("chzzk"));
  mix.other = categoryMixFromJson(v.at("other"));
  mix.otherCodes = stringList(v.at("otherCodes"));
  return mix;
}

SummaryCheck summaryCheckFromJson(const Json& v) {
  SummaryCheck check;
  check.sheet = v.at("sheet").get<std::string>();
  check.compared = v.at("compared").get<std::int64_t>();
  check.matched = v.at("matched").get<std::int64_t>();
  // Each mismatch is also filled by position: the name, the summary's figure, then the figure from
  // the rows.
  for (const auto& m : v.at("mismatches"))
    check.mismatches.push_back(
        {m.at("name").get<std::string>(), m.at("summary").get<std::int64_t>(), m.at("rows").get<std::int64_t>()});
  const Json& unassigned = v.at("unassigned");
  check.unassigned = {unassigned.at("count").get<std::int64_t>(), unassigned.at("amount").get<std::int64_t>()};
  check.summaryTotal = optionalField<std::int64_t>(v, "summaryTotal");
  return check;
}

ImportedFile importedFileFromJson(const Json& v) {
  ImportedFile file;
  file.name = v.at("name").get<std::string>();
  file.kind = v.at("kind").get<std::string>();
  file.sheet = optionalField<std::string>(v, "sheet");
  file.rows = v.at("rows").get<std::int64_t>();
  file.skipped = v.at("skipped").get<std::int64_t>();
  file.round = optionalField<std::string>(v, "round");
  // Checks just for the key. Unlike the optionalField members, a null here goes on to the reader
  // and throws, so an absent summary has to be left out.
  if (v.contains("summary")) file.summary = summaryCheckFromJson(v["summary"]);
  // value() supplies the default for a missing key; a null still throws.
  file.noDonorId = v.value("noDonorId", false);
  // The default's type decides what value() reads, so it is spelled as a 64-bit integer; a plain 0
  // would read an int.
  file.replaced = v.value("replaced", std::int64_t{0});
  if (v.contains("streamDonate")) {
    const Json& sd = v["streamDonate"];
    // The platform may be null or missing, but the mix is required once streamDonate is there.
    file.streamDonate = FileStreamDonate{optionalField<std::string>(sd, "platform"), streamDonateMixFromJson(sd.at("mix"))};
  }
  if (v.contains("duplicates")) {
    const Json& d = v["duplicates"];
    // By position again, and the last two are both bool: whole comes before within.
    file.duplicates = FileDuplicates{d.at("rows").get<std::int64_t>(), d.at("amount").get<std::int64_t>(),
                                     d.at("sameAs").get<std::string>(), d.at("whole").get<bool>(),
                                     d.at("within").get<bool>()};
  }
  return file;
}

}  // namespace

ColumnRole columnRoleFromJson(const Json& value) {
  const std::string name = value.get<std::string>();
  auto role = columnRoleFromName(name);
  if (!role) throw std::invalid_argument("unknown column role " + name);
  return *role;
}

ColumnMapping columnMappingFromJson(const Json& value) {
  if (!value.is_object()) throw std::invalid_argument("a column mapping must be an object");
  ColumnMapping mapping;
  for (auto it = value.begin(); it != value.end(); ++it) mapping.set(it.key(), columnRoleFromJson(it.value()));
  return mapping;
}

MergedImport mergedImportFromJson(const Json& value) {
  MergedImport merged;
  merged.name = value.at("name").get<std::string>();
  merged.text = value.value("text", std::string());
  for (const auto& f : value.at("files")) merged.files.push_back(importedFileFromJson(f));
  // Both lists are required, so an import without rounds must carry an empty list.
  merged.rounds = stringList(value.at("rounds"));
  merged.representatives = stringList(value.at("representatives"));
  merged.sdPlatform = optionalField<std::string>(value, "sdPlatform");
  return merged;
}

}  // namespace moasem
