/*
 * Checks how stored company records and memory notes are cleaned when read, and how notes are
 * added and deleted. Company cases go from JSON text to a record and back to text, so one string
 * comparison covers values, member order and what was left out. The note tests compare the notes
 * themselves and pin down which end of the list is cut at a hundred.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "workspace/records/company_record.h"
#include "workspace/records/memory_note.h"

namespace moasem {
namespace {

// A record that cleans down to nothing comes back empty and is shown as "absent", which no JSON
// object's text can equal.
std::string cleanedCompany(const char* json) {
  auto record = companyRecordFromJson(Json::parse(json));
  return record ? dumpJson(companyRecordToJson(*record)) : "absent";
}

TEST(CompanyRecord, CleansEveryPart) {
  // One character over the limit of 60, so a cut that is off by one shows up.
  const std::string longName(61, 'n');
  const std::string longStored = R"({"fixed":[{"id":"f","name":")" + longName + R"(","monthlyKrw":1}]})";
  struct Case {
    const char* label;
    std::string stored;
    std::string expected;
  };
  // Values are repaired where they can be, and an entry without a text id is dropped. For example
  // 1000.5 becomes 1001 and -3 becomes 0; 15.26 hours become 15.3 and 200 are held to 168, the
  // hours in a week. The unknown kind "intern" reads as "salary", and pay stored as the text "300"
  // counts as 0.
  const std::vector<Case> cases = {
      {"nothing kept is absent", R"({"fixed":[],"starts":{},"staff":[],"income":[],"injuryPct":0})", "absent"},
      {"not an object", "[1]", "absent"},
      {"fixed cost rounded and floored at zero",
       R"({"fixed":[{"id":"f1","name":"사무실","monthlyKrw":1000.5},{"id":"f2","monthlyKrw":-3},{"name":"no id"},{"id":5}]})",
       R"({"fixed":[{"id":"f1","name":"사무실","monthlyKrw":1001},{"id":"f2","name":"","monthlyKrw":0}],"starts":{}})"},
      {"names cut to 60 characters", longStored, R"({"fixed":[{"id":"f","name":")" + longName.substr(0, 60) + R"(","monthlyKrw":1}],"starts":{}})"},
      {"starts keep real dates", R"({"starts":{"a":"2026-02-28","b":"2026-02-30","c":"2026-3-1","d":1}})",
       R"({"fixed":[],"starts":{"a":"2026-02-28"}})"},
      {"staff kinds, pay and hours",
       R"({"staff":[{"id":"s1","name":"김","kind":"hourly","hourlyKrw":10030.4,"weeklyHours":15.26},)"
       R"({"id":"s2","kind":"intern","monthlyKrw":"300","nontaxKrw":200000,"weeklyHours":200}]})",
       R"({"fixed":[],"starts":{},"staff":[{"id":"s1","name":"김","kind":"hourly","monthlyKrw":0,"nontaxKrw":0,)"
       R"("hourlyKrw":10030,"weeklyHours":15.3},{"id":"s2","name":"","kind":"salary","monthlyKrw":0,)"
       R"("nontaxKrw":200000,"hourlyKrw":0,"weeklyHours":168}]})"},
      {"injury rate: three decimals, at most 100", R"({"injuryPct":0.85649})", R"({"fixed":[],"starts":{},"injuryPct":0.856})"},
      {"injury rate above 100", R"({"injuryPct":250})", R"({"fixed":[],"starts":{},"injuryPct":100})"},
      {"injury rate not above 0", R"({"injuryPct":-1,"starts":{"a":"2026-01-01"}})", R"({"fixed":[],"starts":{"a":"2026-01-01"}})"},
      {"income: date only for once",
       R"({"income":[{"id":"i1","name":"협찬","amountKrw":50000,"every":"once","on":"2026-03-01"},)"
       R"({"id":"i2","amountKrw":10,"every":"month","on":"2026-03-01"},{"id":"i3","every":"once","on":"soon"}]})",
       R"({"fixed":[],"starts":{},"income":[{"id":"i1","name":"협찬","amountKrw":50000,"every":"once","on":"2026-03-01"},)"
       R"({"id":"i2","name":"","amountKrw":10,"every":"month"},{"id":"i3","name":"","amountKrw":0,"every":"once"}]})"},
  };
  for (const auto& c : cases) EXPECT_EQ(cleanedCompany(c.stored.c_str()), c.expected) << c.label;
}

std::vector<std::string> textsOf(const std::vector<MemoryNote>& notes) {
  std::vector<std::string> out;
  for (const auto& n : notes) out.push_back(n.text);
  return out;
}

TEST(MemoryNotes, ReadingCleansAndDropsRepeats) {
  // Id and text are each one character too long, against limits of 40 and 300.
  const std::string longId(41, 'i');
  const std::string longText(301, 'x');
  // The first text is trimmed and its newline and tab shrink to one space, which makes it equal to
  // the second; the earlier note wins with its own id and date. An empty id, a blank text and a
  // bare string each lose their entry.
  Json stored = Json::array({
      Json{{"id", "m1"}, {"text", "  가나는\n\t3.3%로  "}, {"on", "2026-03-01"}},
      Json{{"id", "m2"}, {"text", "가나는 3.3%로"}, {"on", "2026-03-02"}},  // repeat once normalised
      Json{{"id", ""}, {"text", "no id"}},
      Json{{"id", "m3"}, {"text", "   "}},
      Json{{"id", longId}, {"text", longText}, {"on", "어제"}},
      "not a note",
  });
  auto notes = memoryNotesFromJson(stored);
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[0], (MemoryNote{"m1", "가나는 3.3%로", "2026-03-01"}));
  EXPECT_EQ(notes[1].id, longId.substr(0, 40));
  EXPECT_EQ(notes[1].text, longText.substr(0, 300));
  // A date that cannot be read is emptied, and the note itself stays.
  EXPECT_EQ(notes[1].on, "");
}

TEST(MemoryNotes, KeepsAHundred) {
  Json stored = Json::array();
  std::vector<std::string> texts;
  for (int i = 0; i < 105; ++i) {
    stored.push_back(Json{{"id", "m" + std::to_string(i)}, {"text", "note " + std::to_string(i)}, {"on", ""}});
    texts.push_back("new " + std::to_string(i));
  }
  auto read = memoryNotesFromJson(stored);
  ASSERT_EQ(read.size(), 100u);
  EXPECT_EQ(read.front().text, "note 0");  // reading keeps the first
  EXPECT_EQ(read.back().text, "note 99");

  // The counter shows that ids are drawn just for notes really added: "note 5" is already held and
  // "  new   a " repeats "new a", so "new b" gets "n1".
  int counter = 0;
  auto added = addMemoryNotes(read, {"new a", "note 5", "  new   a ", "new b"}, "2026-03-07", [&] { return "n" + std::to_string(counter++); });
  // 100 held plus 2 new make 102, so the two oldest, "note 0" and "note 1", fall off the front.
  ASSERT_EQ(added.size(), 100u);  // adding keeps the newest
  EXPECT_EQ(added.front().text, "note 2");
  EXPECT_EQ(added[98], (MemoryNote{"n0", "new a", "2026-03-07"}));
  EXPECT_EQ(added[99], (MemoryNote{"n1", "new b", "2026-03-07"}));

  auto afterDelete = deleteMemoryNote(added, "n0");
  EXPECT_EQ(afterDelete.size(), 99u);
  EXPECT_EQ(textsOf(afterDelete).back(), "new b");
}

}  // namespace
}  // namespace moasem
