/*
 * Writes the difference between two settlements by comparing their lists place by place. Equal
 * entries are skipped, while the counts, the excluded value and the summary are written every
 * time, so a reader can complete its copy even when no row changed.
 */
#include "engine/payout/settlement_changes.h"

#include "engine/payout/payout_json.h"
#include "engine/platform/season_config_json.h"

namespace moasem {
namespace {

// A record in the same place under the same name is sent as its changed
// members; anything else in that place is sent whole.
template <class T, class WriteWhole, class WriteChanges>
void writeListChanges(JsonWriter& w, const char* wholeKey, const std::vector<T>& before, const std::vector<T>& after, WriteWhole whole,
                      WriteChanges changes) {
  w.beginArray();
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (i < before.size() && before[i] == after[i]) continue;
    w.beginObject().member("at", i);
    // Matching is by place and not by search: with A, B before and X, A, B after, all three places
    // hold a different name or are new, so all three are sent whole.
    if (i < before.size() && before[i].name == after[i].name) {
      changes(w, before[i], after[i]);
    } else {
      w.key(wholeKey);
      whole(w, after[i]);
    }
    w.endObject();
  }
  w.endArray();
}

}  // namespace

void writeSettlementChange(JsonWriter& w, const SettlementResult& before, const SettlementResult& after, std::int64_t base, std::int64_t revision) {
  w.beginObject().member("base", base).member("revision", revision);
  // Removed rows get no entry of their own. If five rows become three, only this count tells the
  // reader to drop the last two.
  w.member("rowCount", after.rows.size()).key("rows");
  writeListChanges(w, "row", before.rows, after.rows, writeSettlementRow, writeSettlementRowChanges);
  w.member("recipientCount", after.recipients.size()).key("recipients");
  writeListChanges(w, "recipient", before.recipients, after.recipients, writeRecipient, writeRecipientChanges);
  w.member("checkCount", after.checks.size()).key("checks").beginArray();
  for (std::size_t i = 0; i < after.checks.size(); ++i) {
    // Checks are compared by place too, but a changed one is always sent whole.
    if (i < before.checks.size() && before.checks[i] == after.checks[i]) continue;
    w.beginObject().member("at", i).key("check");
    writeSettlementCheck(w, after.checks[i]);
    w.endObject();
  }
  w.endArray();
  if (!(before.config == after.config)) w.key("config"), writeSeasonConfig(w, after.config);
  w.key("excluded");
  if (after.excluded) w.value(*after.excluded);
  else w.value(nullptr);
  w.key("summary"), writeSettlementSummary(w, after.summary);
  w.endObject();
}

}  // namespace moasem
