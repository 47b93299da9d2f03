#include "engine/import/import_json.h"

namespace moasem {

namespace {

template <class T>
Json optionalJson(const std::optional<T>& value) {
  return value ? Json(*value) : Json(nullptr);
}

Json stringList(const std::vector<std::string>& list) {
  Json out = Json::array();
  for (const auto& s : list) out.push_back(s);
  return out;
}

Json toJson(const SourceTally& t) { return Json{{"amount", t.amount}, {"amount2", t.amount2}, {"count", t.count}}; }

Json toJson(const SiteTally& t) { return Json{{"units", t.units}, {"count", t.count}}; }

Json toJson(const StreamDonateCategoryMix& m) { return Json{{"rows", m.rows}, {"won", m.won}}; }

Json toJson(const ImportIssue& i) {
  return Json{{"rowIndex", i.rowIndex}, {"type", i.type},     {"group", i.group},
              {"subject", i.subject},   {"amount", i.amount}, {"note", i.note}};
}

Json toJson(const DonorTotal& d) {
  return Json{{"rank", d.rank},
              {"id", d.id},
              {"nick", d.nick},
              {"amount", d.amount},
              {"amount2", d.amount2},
              {"count", d.count},
              {"bySource", orderedMapToJson(d.bySource, [](std::int64_t v) { return Json(v); })},
              {"sharePct", d.sharePct}};
}

Json toJson(const GroupTotal& g) {
  Json donors = Json::array();
  for (const auto& d : g.donors) donors.push_back(toJson(d));
  return Json{{"name", g.name},
              {"isRepresentative", g.isRepresentative},
              {"isUnassigned", g.isUnassigned},
              {"count", g.count},
              {"uniqueSubjects", g.uniqueSubjects},
              {"totalAmount", g.totalAmount},
              {"totalAmount2", g.totalAmount2},
              {"bySource", orderedMapToJson(g.bySource, [](const SourceTally& t) { return toJson(t); })},
              {"donors", std::move(donors)}};
}

Json toJson(const SummaryCheck& c) {
  Json mismatches = Json::array();
  for (const auto& m : c.mismatches) mismatches.push_back(Json{{"name", m.name}, {"summary", m.summary}, {"rows", m.rows}});
  Json out{{"sheet", c.sheet},
           {"compared", c.compared},
           {"matched", c.matched},
           {"mismatches", std::move(mismatches)},
           {"unassigned", Json{{"count", c.unassigned.count}, {"amount", c.unassigned.amount}}}};
  if (c.summaryTotal) out["summaryTotal"] = *c.summaryTotal;
  return out;
}

Json toJson(const SkippedRow& s) { return Json{{"rowIndex", s.rowIndex}, {"reason", s.reason}, {"raw", s.raw}}; }

Json toJson(const UnassignedDonation& u) {
  return Json{{"key", u.key},       {"round", u.round},   {"time", u.time},
              {"nick", u.nick},     {"amount", u.amount}, {"source", u.source},
              {"assignedTo", optionalJson(u.assignedTo)}};
}

}  // namespace

Json toJson(const ColumnMapping& mapping) {
  return orderedMapToJson(mapping, [](ColumnRole role) { return Json(std::string(columnRoleName(role))); });
}

Json passthroughJson(const RowPassthrough& passthrough) {
  Json out = Json::object();
  for (const auto& [header, value] : passthrough) out[std::string(header)] = std::string(value);
  return out;
}

Json toJson(const DonationRow& row) {
  Json out{{"rowIndex", row.rowIndex},
           {"groupRaw", row.groupRaw.str()},
           {"group", row.group},
           {"rank", row.rank},
           {"subjectId", row.subjectId},
           {"subjectNick", row.subjectNick},
           {"amount", row.amount},
           {"amount2", row.amount2},
           {"score", optionalJson(row.score)},
           {"timestamp", row.timestamp ? Json(row.timestamp->str()) : Json(nullptr)},
           {"source", row.source},
           {"passthrough", passthroughJson(row.passthrough)},
           {"flags", Json{{"corrected", row.flags.corrected}, {"negativeScore", row.flags.negativeScore}}}};
  if (row.representative) out["representative"] = true;
  Json raw = Json::array();
  for (std::string_view cell : row.raw) raw.push_back(std::string(cell));
  out["raw"] = std::move(raw);
  return out;
}

Json toJson(const DonationSummary& summary) {
  Json groups = Json::array();
  for (const auto& g : summary.groups) groups.push_back(toJson(g));
  Json issues = Json::array();
  for (const auto& i : summary.issues) issues.push_back(toJson(i));
  const DonationTotals& t = summary.totals;
  return Json{{"groups", std::move(groups)},
              {"issues", std::move(issues)},
              {"totals", Json{{"count", t.count},
                              {"uniqueSubjects", t.uniqueSubjects},
                              {"totalAmount", t.totalAmount},
                              {"totalAmount2", t.totalAmount2},
                              {"groupCount", t.groupCount}}}};
}

Json toJson(const StreamDonateMix& mix) {
  return Json{{"panda", toJson(mix.panda)},     {"youtube", toJson(mix.youtube)}, {"account", toJson(mix.account)},
              {"chzzk", toJson(mix.chzzk)},     {"other", toJson(mix.other)},     {"otherCodes", stringList(mix.otherCodes)}};
}

Json toJson(const ImportedFile& file) {
  Json out{{"name", file.name}, {"kind", file.kind}};
  if (file.sheet) out["sheet"] = *file.sheet;
  out["rows"] = file.rows;
  out["skipped"] = file.skipped;
  if (file.round) out["round"] = *file.round;
  if (file.summary) out["summary"] = toJson(*file.summary);
  if (file.noDonorId) out["noDonorId"] = true;
  if (file.streamDonate)
    out["streamDonate"] = Json{{"platform", optionalJson(file.streamDonate->platform)}, {"mix", toJson(file.streamDonate->mix)}};
  if (file.duplicates) {
    const FileDuplicates& d = *file.duplicates;
    out["duplicates"] = Json{{"rows", d.rows}, {"amount", d.amount}, {"sameAs", d.sameAs}, {"whole", d.whole}, {"within", d.within}};
  }
  if (file.replaced > 0) out["replaced"] = file.replaced;
  return out;
}

Json toJson(const MergedImport& merged) {
  Json files = Json::array();
  for (const auto& f : merged.files) files.push_back(toJson(f));
  Json out{{"name", merged.name},
           {"files", std::move(files)},
           {"rounds", stringList(merged.rounds)},
           {"representatives", stringList(merged.representatives)}};
  if (merged.sdPlatform) out["sdPlatform"] = *merged.sdPlatform;
  return out;
}

Json toJson(const ImportResult& r) {
  Json out{{"headers", stringList(r.headers)}, {"mapping", toJson(r.mapping)},
           {"contribution", std::string(contributionModeName(r.contribution))}};
  if (r.unitKrw) out["unitKrw"] = *r.unitKrw;
  if (r.streamDonate)
    out["streamDonate"] = Json{{"mix", toJson(r.streamDonate->mix)},
                               {"detected", optionalJson(r.streamDonate->detected)},
                               {"used", optionalJson(r.streamDonate->used)}};
  out["result"] = toJson(r.result);
  Json rows = Json::array();
  for (const auto& row : r.rows) rows.push_back(toJson(row));
  out["rows"] = std::move(rows);
  out["rowCount"] = r.rowCount;
  out["readCount"] = r.readCount;
  out["skipped"] = r.skipped;
  out["unread"] = Json{{"bad", r.unread.bad}, {"notUnit", r.unread.notUnit}};
  out["totalUnits"] = r.totalUnits;
  out["sourceTotals"] = orderedMapToJson(r.sourceTotals, [](const SourceTally& t) { return toJson(t); });
  out["groupSources"] = orderedMapToJson(r.groupSources, [](const OrderedMap<std::string, SourceTally>& m) {
    return orderedMapToJson(m, [](const SourceTally& t) { return toJson(t); });
  });
  out["groupSites"] = orderedMapToJson(r.groupSites, [](const OrderedMap<std::string, SiteTally>& m) {
    return orderedMapToJson(m, [](const SiteTally& t) { return toJson(t); });
  });
  out["rounds"] = stringList(r.rounds);
  Json unassigned = Json::array();
  for (const auto& u : r.unassigned) unassigned.push_back(toJson(u));
  out["unassigned"] = std::move(unassigned);
  out["fileRanks"] = orderedMapToJson(r.fileRanks, [](const OrderedMap<std::string, std::string>& m) {
    return orderedMapToJson(m, [](const std::string& v) { return Json(v); });
  });
  out["roundBjs"] = orderedMapToJson(r.roundBjs, [](const std::vector<std::string>& v) { return stringList(v); });
  out["roundDates"] = orderedMapToJson(r.roundDates, [](const std::string& v) { return Json(v); });
  out["merged"] = orderedMapToJson(r.merged, [](const MergedAlias& m) {
    return Json{{"names", stringList(m.names)}, {"count", m.count}, {"units", m.units}};
  });
  out["skippedAliases"] = orderedMapToJson(r.skippedAliases, [](const std::string& v) { return Json(v); });
  Json performers = Json::array();
  for (const auto& p : r.performers) performers.push_back(Json{{"name", p.name}, {"count", p.count}, {"units", p.units}});
  out["performers"] = std::move(performers);
  out["excluded"] = orderedMapToJson(r.excluded, [](const PerformerTally& p) {
    return Json{{"count", p.count}, {"units", p.units}};
  });
  Json skippedRows = Json::array();
  for (const auto& s : r.skippedRows) skippedRows.push_back(toJson(s));
  out["skippedRows"] = std::move(skippedRows);
  return out;
}

}  // namespace moasem
