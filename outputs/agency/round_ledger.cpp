/*
 * Turns donation rows into a workbook of three sheets: one ranked table per round, then a
 * contribution grid and a score grid with a row per round and a column per streamer. The rows are
 * first gathered into a ledger, which fixes the order of rounds and streamers and splits won
 * amounts into web and account. The sheet writers only read that ledger, so the sheets agree with
 * each other. Contribution decides the ranking and won amounts make the score, and the two are
 * summed separately throughout.
 */
#include "outputs/agency/round_ledger.h"

#include <algorithm>
#include <unordered_map>

#include "base/text.h"
#include "engine/common/date_text.h"
#include "engine/common/won_text.h"
#include "engine/import/compute_import.h"
#include "engine/payout/round_label.h"
#include "outputs/agency/table_rows.h"
#include "outputs/workbooks/sheet_cells.h"

namespace moasem {
namespace {

namespace numfmt = workbooks::numfmt;
namespace palette = workbooks::palette;

// Sums for one streamer in one round. The first two are in won, already multiplied by unitKrw;
// contribution keeps the row's own number and is not multiplied.
struct Tally {
  std::int64_t webKrw = 0;
  std::int64_t accountKrw = 0;
  std::int64_t contribution = 0;
  std::int64_t wonTotal() const { return webKrw + accountKrw; }
};

// Keeps raw beside label because dates and ranks may be keyed by either form. Only streamers with
// a row in this round are in the map, so readers must handle a missing one.
struct LedgerRound {
  std::string raw;    // the row's round value, "" when none
  std::string label;  // "{n}회차", or "회차 없음"
  std::string date;   // "{M}월 {D}일", empty when unknown
  OrderedMap<std::string, Tally> streamers;
};

struct Ledger {
  std::vector<LedgerRound> rounds;     // in round order
  std::vector<std::string> streamers;  // by total contribution, then name
  bool anyRound = false;
  bool anyDate = false;
  // Rows with a blank streamer belong to no round here; they surface only in the note under the
  // first sheet.
  std::int64_t unassignedCount = 0;
  std::int64_t unassignedKrw = 0;
};

// Composes before lowering, so Hangul stored as separate jamo still matches a keyword stored as
// whole syllables.
std::string lowerNfc(std::string_view text) { return toLower(nfc(text)); }

// Needs round.label to be filled in already, since it is the fallback key. Returns null when
// neither form is in the map.
const std::string* findByRound(const OrderedMap<std::string, std::string>& map, const LedgerRound& round) {
  if (const auto* v = map.find(round.raw)) return v;
  return map.find(round.label);
}

Ledger collect(const RoundLedgerOptions& options) {
  const auto& keywords = options.accountKeywords ? *options.accountKeywords : defaultAccountKeywords();
  // An unknown mode is an empty optional, which does not equal none, so it reads amount2 like the
  // other modes.
  bool amountIsContribution = options.contribution == ContributionMode::none;
  OrderedMap<std::string, LedgerRound> byRound;
  Ledger ledger;
  // A season has a handful of sources over many rows: each is matched once.
  std::unordered_map<std::string, bool> accountSources;  // looked up only, never iterated
  std::string key;                                       // reused: looking up a seen source allocates nothing
  // The keywords stay fixed during the call, so the answer depends on the source text alone and
  // can be remembered.
  auto isAccount = [&](std::string_view source) {
    key.assign(source);
    auto found = accountSources.find(key);
    if (found == accountSources.end()) found = accountSources.emplace(key, isAccountDonation(key, keywords)).first;
    return found->second;
  };
  for (const DonationRow& row : options.rows) {
    // With amount 50 and unitKrw 100 this is 5000 won, while a contribution taken from amount
    // stays 50.
    std::int64_t krw = row.amount * options.unitKrw;
    std::string streamer = trim(row.group);
    // Checked before the round is looked up, so a round that has only blank streamers gets no
    // entry and no table.
    if (streamer.empty()) {
      ++ledger.unassignedCount;
      ledger.unassignedKrw += krw;
      continue;
    }
    std::string round = roundOfRow(row);
    LedgerRound& r = byRound[round];
    r.raw = round;
    Tally& t = r.streamers[streamer];
    // Web is the fallback: a source that matches no keyword, or is empty, counts as a web
    // donation.
    if (isAccount(row.source)) t.accountKrw += krw;
    else t.webKrw += krw;
    t.contribution += amountIsContribution ? row.amount : row.amount2;
  }
  std::vector<std::string> names;
  for (const auto& [raw, r] : byRound) names.push_back(raw);
  for (const std::string& raw : inRoundOrder(names)) {
    LedgerRound r = *byRound.find(raw);
    // Must come before the date lookup, which may search by this label.
    r.label = raw.empty() ? "회차 없음" : normalizedRoundLabel(raw);
    if (const std::string* date = findByRound(options.roundDates, r); date && !date->empty()) r.date = monthDayText(*date);
    // Stays false only when no row names a round; the block headings then show the title alone
    // instead of "회차 없음".
    ledger.anyRound = ledger.anyRound || !raw.empty();
    ledger.anyDate = ledger.anyDate || !r.date.empty();
    ledger.rounds.push_back(std::move(r));
  }

  // Totals over all rounds fix one column order for both grid sheets.
  OrderedMap<std::string, std::int64_t> totals;
  for (const auto& r : ledger.rounds)
    for (const auto& [name, t] : r.streamers) totals[name] += t.contribution;
  for (const auto& [name, total] : totals) ledger.streamers.push_back(name);
  // Totals of A 300, B 500 and C 300 give the order B, A, C. The lookups can be dereferenced
  // because each name was taken from totals itself.
  std::stable_sort(ledger.streamers.begin(), ledger.streamers.end(), [&](const std::string& a, const std::string& b) {
    std::int64_t ta = *totals.find(a), tb = *totals.find(b);
    if (ta != tb) return ta > tb;
    return collateLess(a, b);
  });
  return ledger;
}

std::string contributionNote(const std::optional<ContributionMode>& mode) {
  if (!mode) return "기여도는 순위용 숫자예요. 지급 금액과는 상관없어요.";
  switch (*mode) {
    case ContributionMode::amountPlusBonus:
      return "기여도 = 후원 금액 + 위플랩 기여도 칸(1+1 · 배수 같은 추가 기여도). 순위용 숫자예요. 지급 금액과는 "
             "상관없어요.";
    case ContributionMode::column: return "기여도 = 파일의 기여도 칸. 순위용 숫자예요. 지급 금액과는 상관없어요.";
    case ContributionMode::none: return "파일에 기여도 칸이 없어 후원 금액으로 순위를 매겼어요.";
  }
  // Reached only by a mode not listed above.
  return {};
}

// ---- sheet "회차별 엑셀표" -------------------------------------------------

void writeBlocksSheet(xlsx::Workbook& book, const Ledger& ledger, const RoundLedgerOptions& options) {
  xlsx::Sheet& sheet = book.addSheet("회차별 엑셀표");
  sheet.tabColor = palette::BRAND;
  constexpr std::uint32_t kColumns = 7;
  workbooks::setColumnWidths(sheet, {10, 16, 15, 15, 15, 16, 7});
  agency::writeLedgerTitle(book, sheet, 1, kColumns, options.title + " 회차별 엑셀표");
  agency::writeLedgerNote(book, sheet, 2, kColumns, contributionNote(options.contribution));

  // Rows 1 and 2 hold the title and the note; row 3 stays empty.
  std::uint32_t row = 4;
  // Carried from block to block, so the rounds must be written in order. A streamer seen once
  // stays in later blocks: if A earns 100 in the first round and only B earns, 150, in the second,
  // the second block lists B with 150, then A with 100 and zero won.
  OrderedMap<std::string, std::int64_t> cumulative;
  for (const LedgerRound& round : ledger.rounds) {
    std::string heading = options.title;
    if (ledger.anyRound) {
      heading += " " + round.label;
      if (!round.date.empty()) heading += "  ·  " + round.date + " 방송";
    }
    agency::writeLedgerBlockHeading(book, sheet, row++, kColumns, heading);
    std::uint32_t header = row;
    agency::writeTableHeader(book, sheet, row++, {"직급", "스트리머", "웹후원", "계좌후원", "점수", "누적 기여도", "순위"});

    for (const auto& [name, t] : round.streamers) cumulative[name] += t.contribution;
    std::vector<std::string> seen;
    for (const auto& [name, total] : cumulative) seen.push_back(name);
    // Gives zeros for a streamer known from an earlier round who has no row in this one.
    auto thisRound = [&](const std::string& name) {
      const Tally* t = round.streamers.find(name);
      return t ? *t : Tally{};
    };
    // Highest running contribution first, then the larger won amount of this round, then the name.
    std::stable_sort(seen.begin(), seen.end(), [&](const std::string& a, const std::string& b) {
      std::int64_t ca = *cumulative.find(a), cb = *cumulative.find(b);
      if (ca != cb) return ca > cb;
      std::int64_t wa = thisRound(a).wonTotal(), wb = thisRound(b).wonTotal();
      if (wa != wb) return wa > wb;
      return collateLess(a, b);
    });
    // Same fallback as findByRound, written out because this map holds a map per round rather than
    // a string.
    const OrderedMap<std::string, std::string>* ranks = options.ranks.find(round.raw);
    if (ranks == nullptr) ranks = options.ranks.find(round.label);
    Tally sum;
    // Adds up running contributions, so this total covers the rounds so far, while the won totals
    // cover this round alone.
    std::int64_t sumCumulative = 0;
    // Counts rows, so tied streamers still get different ranks.
    std::int64_t position = 1;
    for (const std::string& name : seen) {
      Tally t = thisRound(name);
      const std::string* rank = ranks ? ranks->find(name) : nullptr;
      // A missing job title is written as empty text, not as an empty value, so the cell takes the
      // centred text look.
      agency::putDataCell(book, sheet, row, 1, rank ? *rank : std::string());
      agency::putDataCell(book, sheet, row, 2, name);
      agency::putDataCell(book, sheet, row, 3, t.webKrw);
      agency::putDataCell(book, sheet, row, 4, t.accountKrw);
      agency::putDataCell(book, sheet, row, 5, t.wonTotal());
      agency::putDataCell(book, sheet, row, 6, *cumulative.find(name));
      agency::putDataCell(book, sheet, row, 7, position++);
      sum.webKrw += t.webKrw;
      sum.accountKrw += t.accountKrw;
      sumCumulative += *cumulative.find(name);
      ++row;
    }
    agency::putTotalCell(book, sheet, row, 1, "합계");
    agency::putTotalCell(book, sheet, row, 2, std::monostate{});
    agency::putTotalCell(book, sheet, row, 3, sum.webKrw);
    agency::putTotalCell(book, sheet, row, 4, sum.accountKrw);
    agency::putTotalCell(book, sheet, row, 5, sum.wonTotal());
    agency::putTotalCell(book, sheet, row, 6, sumCumulative);
    agency::putTotalCell(book, sheet, row, 7, std::monostate{});
    // Runs while row still points at the total row; the outline spans header to total and leaves
    // the heading outside.
    workbooks::outlineRange(book, sheet, {header, 1, row, kColumns}, workbooks::mediumOutline());
    row += 2;  // one empty row between blocks
  }
  // Here row is already past the gap after the last block, or still 4 when there were no rounds.
  if (ledger.unassignedCount > 0)
    agency::writeLedgerNote(
        book, sheet, row, kColumns,
        "스트리머가 빈 후원 " + std::to_string(ledger.unassignedCount) + "건 " + groupedDigits(ledger.unassignedKrw) + "원은 위 표에 넣지 않았어요");
  sheet.showGridLines = false;
  workbooks::applyPageSetup(sheet);
}

// ---- sheets "기여도" and "점수" --------------------------------------------

enum class ColumnValue { contribution, score };

// Column c belongs to ledger.streamers[c - 2]. Headers, data cells and totals all depend on that
// same shift.
void writeColumnSheet(xlsx::Workbook& book, const Ledger& ledger, const RoundLedgerOptions& options, ColumnValue what) {
  bool contribution = what == ColumnValue::contribution;
  xlsx::Sheet& sheet = book.addSheet(contribution ? "기여도" : "점수");
  auto columns = static_cast<std::uint32_t>(ledger.streamers.size() + 1);
  sheet.columnWidths[1] = ledger.anyDate ? 18 : 12;
  for (std::uint32_t c = 2; c <= columns; ++c) sheet.columnWidths[c] = 14;
  // The title spans at least two columns, even when there are no streamers and columns is 1.
  agency::writeLedgerTitle(book, sheet, 1, std::max<std::uint32_t>(columns, 2),
                           options.title + " " + (contribution ? "회차별 기여도 (순위용, 지급과 상관없음)" : "회차별 점수 (웹후원 + 계좌후원, 원)"));
  constexpr std::uint32_t kHeaderRow = 3;
  std::vector<std::string> headers = {"회차"};
  for (const auto& s : ledger.streamers) headers.push_back(s);
  agency::writeTableHeader(book, sheet, kHeaderRow, headers);

  std::vector<std::int64_t> sums(ledger.streamers.size(), 0);
  std::uint32_t row = kHeaderRow + 1;
  for (const LedgerRound& round : ledger.rounds) {
    agency::putDataCell(book, sheet, row, 1, round.date.empty() ? round.label : round.label + " (" + round.date + ")");
    for (std::size_t i = 0; i < ledger.streamers.size(); ++i) {
      const Tally* t = round.streamers.find(ledger.streamers[i]);
      // A streamer absent from a round gets a 0, not a blank cell.
      std::int64_t value = t == nullptr ? 0 : contribution ? t->contribution : t->wonTotal();
      sums[i] += value;
      agency::putDataCell(book, sheet, row, static_cast<std::uint32_t>(i + 2), value);
    }
    ++row;
  }
  agency::putTotalCell(book, sheet, row, 1, "총합");
  for (std::size_t i = 0; i < sums.size(); ++i) agency::putTotalCell(book, sheet, row, static_cast<std::uint32_t>(i + 2), sums[i]);
  // Without rounds the total row sits right under the header and the outline covers just those two
  // rows.
  workbooks::outlineRange(book, sheet, {kHeaderRow, 1, row, columns}, workbooks::mediumOutline());
  sheet.freeze = {kHeaderRow, 1};
  sheet.showGridLines = false;
  // The first flag turns on from eight streamers up, because the round column counts too: 8 + 1 is
  // more than 8.
  workbooks::applyPageSetup(sheet, {columns > 8, false, std::nullopt});
}

}  // namespace

// Built on first use and kept until the program ends, so collect can hold a reference to it.
const std::vector<std::string>& defaultAccountKeywords() {
  static const std::vector<std::string> keywords = {"계좌", "입금", "무통장", "account", "bank"};
  return keywords;
}

// Matches anywhere in the text: "BANK-01" becomes "bank-01", which contains "bank".
bool isAccountDonation(std::string_view source, const std::vector<std::string>& keywords) {
  std::string text = lowerNfc(source);
  for (const auto& k : keywords) {
    std::string key = lowerNfc(k);
    // An empty keyword would be found in every text and turn all donations into account donations.
    if (!key.empty() && text.find(key) != std::string::npos) return true;
  }
  return false;
}

// Without usable rows the workbook still has all three sheets: the first without tables, the grids
// with only a header and a total row.
xlsx::Workbook buildRoundLedgerWorkbook(const RoundLedgerOptions& options) {
  Ledger ledger = collect(options);
  xlsx::Workbook book = workbooks::newWorkbook(options.font);
  book.properties.title = options.title + " 회차 장부";
  writeBlocksSheet(book, ledger, options);
  writeColumnSheet(book, ledger, options, ColumnValue::contribution);
  writeColumnSheet(book, ledger, options, ColumnValue::score);
  workbooks::applyWatermark(book, options.watermark);
  workbooks::finishWorkbook(book);
  return book;
}

}  // namespace moasem
