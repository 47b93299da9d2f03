/*
 * Writes the import records as JSON through a streaming writer, so the order of the calls is the
 * order of the keys in the output. Small helpers write the nested records, and the writeJson
 * overloads combine them up to the whole import result. The toJson functions run the same writers
 * into a text and parse it back, which keeps one definition of the fields for both forms. Optional
 * parts are mostly left out when absent, so a reader of the output has to accept missing keys.
 */
#include "engine/import/import_json.h"

namespace moasem {

namespace {

// An empty list still gives an empty array, so the key written before it always has a value.
void stringList(JsonWriter& w, const std::vector<std::string>& list) {
  w.beginArray();
  for (const auto& s : list) w.value(s);
  w.endArray();
}

// The two writeTally overloads share a name so that one generic lambda in the ImportResult writer
// can serve both kinds of tally; the argument's type picks the fields.
void writeTally(JsonWriter& w, const SourceTally& t) {
  w.beginObject().member("amount", t.amount).member("amount2", t.amount2).member("count", t.count).endObject();
}

void writeTally(JsonWriter& w, const SiteTally& t) { w.beginObject().member("units", t.units).member("count", t.count).endObject(); }

void writeMix(JsonWriter& w, const StreamDonateCategoryMix& m) { w.beginObject().member("rows", m.rows).member("won", m.won).endObject(); }

void writeIssue(JsonWriter& w, const ImportIssue& i) {
  w.beginObject()
      .member("rowIndex", i.rowIndex)
      .member("type", i.type)
      .member("group", i.group)
      .member("subject", i.subject)
      .member("amount", i.amount)
      .member("note", i.note)
      .endObject();
}

void writeDonor(JsonWriter& w, const DonorTotal& d) {
  w.beginObject()
      .member("rank", d.rank)
      .member("id", d.id)
      .member("nick", d.nick)
      .member("amount", d.amount)
      .member("amount2", d.amount2)
      .member("count", d.count);
  // A key and its value are separate calls here because the value is an object of its own. Nothing
  // may be written between the two.
  w.key("bySource");
  writeJsonObject(w, d.bySource, [](JsonWriter& out, std::int64_t v) { out.value(v); });
  w.member("sharePct", d.sharePct).endObject();
}

void writeGroup(JsonWriter& w, const GroupTotal& g) {
  w.beginObject()
      .member("name", g.name)
      .member("isRepresentative", g.isRepresentative)
      .member("isUnassigned", g.isUnassigned)
      .member("count", g.count)
      .member("uniqueSubjects", g.uniqueSubjects)
      .member("totalAmount", g.totalAmount)
      .member("totalAmount2", g.totalAmount2);
  w.key("bySource");
  // The lambda names the tally type, since an overloaded writeTally can't be passed by name alone.
  writeJsonObject(w, g.bySource, [](JsonWriter& out, const SourceTally& t) { writeTally(out, t); });
  w.key("donors");
  writeJsonArray(w, g.donors, writeDonor);
  w.endObject();
}

void writeSummaryCheck(JsonWriter& w, const SummaryCheck& c) {
  w.beginObject().member("sheet", c.sheet).member("compared", c.compared).member("matched", c.matched);
  w.key("mismatches");
  writeJsonArray(w, c.mismatches, [](JsonWriter& out, const SummaryMismatch& m) {
    out.beginObject().member("name", m.name).member("summary", m.summary).member("rows", m.rows).endObject();
  });
  w.key("unassigned").beginObject().member("count", c.unassigned.count).member("amount", c.unassigned.amount).endObject();
  // Left out rather than written as null or 0, so a missing total can be told from a total of 0.
  if (c.summaryTotal) w.member("summaryTotal", *c.summaryTotal);
  w.endObject();
}

void writeSkippedRow(JsonWriter& w, const SkippedRow& s) {
  w.beginObject().member("rowIndex", s.rowIndex).member("reason", s.reason).member("raw", s.raw).endObject();
}

void writeUnassigned(JsonWriter& w, const UnassignedDonation& u) {
  w.beginObject()
      .member("key", u.key)
      .member("round", u.round)
      .member("time", u.time)
      .member("nick", u.nick)
      .member("amount", u.amount)
      .member("source", u.source)
      .member("assignedTo", u.assignedTo)
      .endObject();
}

// One entry per header, in the order the headers first appear.
void writePassthrough(JsonWriter& w, const RowPassthrough& passthrough) {
  w.beginObject();
  for (std::size_t i = 0; i < passthrough.size(); ++i) {
    const auto item = passthrough.at(i);
    w.member(item.first, item.second);
  }
  w.endObject();
}

template <class T>
Json treeOf(const T& record) {
  // Goes through text: the record is written by its writeJson overload and the result is parsed
  // into a tree. That costs a full write and a full parse, so code that only needs text does less
  // work by calling writeJson directly. The call passes two arguments, so a record type used here
  // needs a writeJson that accepts just those.
  return Json::parse(jsonText([&](JsonWriter& w) { writeJson(w, record); }));
}

}  // namespace

void writeJson(JsonWriter& w, const ColumnMapping& mapping) {
  // Roles are written by name, so renumbering the enum leaves the output unchanged.
  writeJsonObject(w, mapping, [](JsonWriter& out, ColumnRole role) { out.value(columnRoleName(role)); });
}

void writeJson(JsonWriter& w, const DonationRow& row) {
  w.beginObject()
      .member("rowIndex", row.rowIndex)
      .member("groupRaw", row.groupRaw.view())
      .member("group", row.group)
      .member("rank", row.rank.view())
      .member("subjectId", row.subjectId.view())
      .member("subjectNick", row.subjectNick.view())
      .member("amount", row.amount)
      .member("amount2", row.amount2)
      .member("score", row.score);
  w.key("timestamp");
  // The timestamp key is always present, with null when the row has none, unlike `representative`
  // below, which appears only when true.
  if (row.timestamp) w.value(row.timestamp->view());
  else w.value(nullptr);
  w.member("source", row.source.view());
  w.key("passthrough");
  writePassthrough(w, row.passthrough);
  w.key("flags").beginObject().member("corrected", row.flags.corrected).member("negativeScore", row.flags.negativeScore).endObject();
  if (row.representative) w.member("representative", true);
  w.key("raw").beginArray();
  // Writes the row's raw cells in their stored order, next to the values read from them.
  for (std::string_view cell : row.raw) w.value(cell);
  w.endArray().endObject();
}

void writeJson(JsonWriter& w, const DonationSummary& summary) {
  w.beginObject();
  w.key("groups");
  writeJsonArray(w, summary.groups, writeGroup);
  w.key("issues");
  writeJsonArray(w, summary.issues, writeIssue);
  const DonationTotals& t = summary.totals;
  w.key("totals")
      .beginObject()
      .member("count", t.count)
      .member("uniqueSubjects", t.uniqueSubjects)
      .member("totalAmount", t.totalAmount)
      .member("totalAmount2", t.totalAmount2)
      .member("groupCount", t.groupCount)
      .endObject();
  w.endObject();
}

void writeJson(JsonWriter& w, const StreamDonateMix& mix) {
  w.beginObject();
  // The comma makes key and value one statement and runs them left to right. All five categories
  // are written, even those with no rows.
  w.key("panda"), writeMix(w, mix.panda);
  w.key("youtube"), writeMix(w, mix.youtube);
  w.key("account"), writeMix(w, mix.account);
  w.key("chzzk"), writeMix(w, mix.chzzk);
  w.key("other"), writeMix(w, mix.other);
  w.key("otherCodes"), stringList(w, mix.otherCodes);
  w.endObject();
}

void writeJson(JsonWriter& w, const ImportedFile& file) {
  // Only name, kind, rows and skipped are sure to appear. A file straight from readDonationFile
  // has no round or duplicates set yet, so those two keys are missing for it.
  w.beginObject().member("name", file.name).member("kind", file.kind);
  if (file.sheet) w.member("sheet", *file.sheet);
  w.member("rows", file.rows).member("skipped", file.skipped);
  if (file.round) w.member("round", *file.round);
  // The comma keeps both calls under the `if`. With a semicolon in its place, the second call
  // would run without a key and dereference an empty optional.
  if (file.summary) w.key("summary"), writeSummaryCheck(w, *file.summary);
  if (file.noDonorId) w.member("noDonorId", true);
  if (file.streamDonate) {
    w.key("streamDonate").beginObject().member("platform", file.streamDonate->platform);
    w.key("mix"), writeJson(w, file.streamDonate->mix);
    w.endObject();
  }
  if (file.duplicates) {
    const FileDuplicates& d = *file.duplicates;
    w.key("duplicates")
        .beginObject()
        .member("rows", d.rows)
        .member("amount", d.amount)
        .member("sameAs", d.sameAs)
        .member("whole", d.whole)
        .member("within", d.within)
        .endObject();
  }
  // Written only when the text held replacement characters; a missing key means that none were
  // counted.
  if (file.replaced > 0) w.member("replaced", file.replaced);
  w.endObject();
}

void writeJson(JsonWriter& w, const MergedImport& merged, bool withText) {
  w.beginObject().member("name", merged.name);
  w.key("files");
  writeJsonArray(w, merged.files, [](JsonWriter& out, const ImportedFile& f) { writeJson(out, f); });
  w.key("rounds"), stringList(w, merged.rounds);
  w.key("representatives"), stringList(w, merged.representatives);
  if (merged.sdPlatform) w.member("sdPlatform", *merged.sdPlatform);
  // The merged text repeats the content of all the files and can be large, so the caller decides
  // whether it goes along.
  if (withText) w.member("text", merged.text);
  w.endObject();
}

void writeJson(JsonWriter& w, const ImportResult& r, bool withRows) {
  w.beginObject();
  w.key("headers"), stringList(w, r.headers);
  w.key("mapping"), writeJson(w, r.mapping);
  w.member("contribution", contributionModeName(r.contribution));
  if (r.unitKrw) w.member("unitKrw", *r.unitKrw);
  if (r.streamDonate) {
    w.key("streamDonate").beginObject();
    w.key("mix"), writeJson(w, r.streamDonate->mix);
    w.member("detected", r.streamDonate->detected).member("used", r.streamDonate->used).endObject();
  }
  w.key("result"), writeJson(w, r.result);
  // Leaving out the rows drops the whole key instead of giving an empty array; rowCount is written
  // either way.
  if (withRows) {
    w.key("rows");
    writeJsonArray(w, r.rows, [](JsonWriter& out, const DonationRow& row) { writeJson(out, row); });
  }
  w.member("rowCount", r.rowCount).member("readCount", r.readCount).member("skipped", r.skipped);
  w.key("unread").beginObject().member("bad", r.unread.bad).member("notUnit", r.unread.notUnit).endObject();
  w.member("totalUnits", r.totalUnits);
  // Writes a map from a name to a tally, for source and site tallies alike. For groupSources and
  // groupSites it is passed on as the value writer, which gives two levels: group, then source or
  // site, then the tally.
  const auto tallies = [](JsonWriter& out, const auto& map) { writeJsonObject(out, map, [](JsonWriter& o, const auto& t) { writeTally(o, t); }); };
  w.key("sourceTotals"), tallies(w, r.sourceTotals);
  w.key("groupSources"), writeJsonObject(w, r.groupSources, tallies);
  w.key("groupSites"), writeJsonObject(w, r.groupSites, tallies);
  w.key("rounds"), stringList(w, r.rounds);
  w.key("unassigned"), writeJsonArray(w, r.unassigned, writeUnassigned);
  const auto text = [](JsonWriter& out, const std::string& v) { out.value(v); };
  w.key("fileRanks");
  // The outer map's values are maps themselves, so the inner call reuses `text` for the strings at
  // the bottom. Capturing it by reference works because the lambda is used only during this call.
  writeJsonObject(w, r.fileRanks, [&](JsonWriter& out, const OrderedMap<std::string, std::string>& m) { writeJsonObject(out, m, text); });
  w.key("roundBjs"), writeJsonObject(w, r.roundBjs, stringList);
  w.key("roundDates"), writeJsonObject(w, r.roundDates, text);
  w.key("merged");
  // Each entry lists the names that were joined under its key, with their count and units.
  writeJsonObject(w, r.merged, [](JsonWriter& out, const MergedAlias& m) {
    out.beginObject();
    out.key("names"), stringList(out, m.names);
    out.member("count", m.count).member("units", m.units).endObject();
  });
  w.key("skippedAliases"), writeJsonObject(w, r.skippedAliases, text);
  w.key("performers");
  writeJsonArray(w, r.performers, [](JsonWriter& out, const Performer& p) {
    out.beginObject().member("name", p.name).member("count", p.count).member("units", p.units).endObject();
  });
  w.key("excluded");
  writeJsonObject(w, r.excluded,
                  [](JsonWriter& out, const PerformerTally& p) { out.beginObject().member("count", p.count).member("units", p.units).endObject(); });
  w.key("skippedRows"), writeJsonArray(w, r.skippedRows, writeSkippedRow);
  w.endObject();
}

Json toJson(const ColumnMapping& mapping) { return treeOf(mapping); }
Json toJson(const DonationRow& row) { return treeOf(row); }
Json toJson(const DonationSummary& summary) { return treeOf(summary); }
Json toJson(const StreamDonateMix& mix) { return treeOf(mix); }
Json toJson(const ImportedFile& file) { return treeOf(file); }
// Takes the two-argument form of writeJson, so whether the tree holds the text follows from the
// default of `withText`.
Json toJson(const MergedImport& merged) {
  return Json::parse(jsonText([&](JsonWriter& w) { writeJson(w, merged); }));
}
Json toJson(const ImportResult& result) { return treeOf(result); }

}  // namespace moasem
