#include "cli/import_options.h"

#include "base/json.h"
#include "base/text.h"
#include "cli/io.h"

namespace moasem::cli {

const std::set<std::string> kImportValueFlags = {"--options", "--platform", "--rounds", "--exclude"};
const std::set<std::string> kImportSwitches = {"--include-unassigned", "--no-representative"};

namespace {

std::vector<std::string> stringList(const Json& v) {
  std::vector<std::string> out;
  if (!v.is_array()) return out;
  for (const auto& e : v)
    if (e.is_string()) out.push_back(e.get<std::string>());
  return out;
}

OrderedMap<std::string, std::string> stringMap(const Json& v) {
  OrderedMap<std::string, std::string> out;
  if (!v.is_object()) return out;
  for (auto it = v.begin(); it != v.end(); ++it)
    if (it.value().is_string()) out.set(it.key(), it.value().get<std::string>());
  return out;
}

std::string baseName(const std::string& path) {
  auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool endsWithXlsx(const std::string& name) {
  if (name.size() < 5) return false;
  return toLower(name.substr(name.size() - 5)) == ".xlsx";
}

}  // namespace

ImportOptions importOptionsFromJson(const std::string& text) {
  ImportOptions o;
  Json j = parseJsonOrDiscard(text);
  if (!j.is_object()) return o;
  if (j.contains("includeRepresentative") && j["includeRepresentative"].is_boolean())
    o.includeRepresentative = j["includeRepresentative"].get<bool>();
  if (j.contains("includeUnassigned") && j["includeUnassigned"].is_boolean())
    o.includeUnassigned = j["includeUnassigned"].get<bool>();
  if (j.contains("rounds") && j["rounds"].is_array()) o.rounds = stringList(j["rounds"]);
  if (j.contains("assign")) o.assign = stringMap(j["assign"]);
  if (j.contains("representatives")) o.representatives = stringList(j["representatives"]);
  if (j.contains("aliases")) o.aliases = stringMap(j["aliases"]);
  if (j.contains("platform") && j["platform"].is_string()) o.platform = j["platform"].get<std::string>();
  if (j.contains("exclude")) o.exclude = stringList(j["exclude"]);
  return o;
}

ImportOptions importOptionsFromArgs(const Args& args) {
  ImportOptions o;
  if (auto path = args.value("--options")) {
    Bytes b = readFileBytes(*path);
    o = importOptionsFromJson(std::string(b.begin(), b.end()));
  }
  if (auto p = args.value("--platform")) o.platform = *p;
  if (args.has("--include-unassigned")) o.includeUnassigned = true;
  if (args.has("--no-representative")) o.includeRepresentative = false;
  if (auto r = args.value("--rounds")) o.rounds = splitList(*r);
  if (auto e = args.value("--exclude")) o.exclude = splitList(*e);
  return o;
}

std::vector<DonationFile> readDonationFiles(const std::vector<std::string>& paths) {
  std::vector<DonationFile> files;
  for (const auto& path : paths) {
    DonationFile f;
    f.name = baseName(path);
    Bytes bytes = readFileBytes(path);
    if (endsWithXlsx(f.name))
      f.bytes = std::move(bytes);
    else
      f.text = decodeDonationText(bytes);
    files.push_back(std::move(f));
  }
  return files;
}

}  // namespace moasem::cli
