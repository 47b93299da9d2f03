// The overview's operations (overview_operations.h): what the overview shows
// of the current pass, and the season confirmation and baseline changes. The
// texts and figures are engine/overview's; this file gathers their inputs.
#include "engine/common/date_text.h"
#include "engine/common/won_text.h"
#include "engine/overview/broadcaster_lines.h"
#include "engine/overview/money_card.h"
#include "engine/overview/overview_checks.h"
#include "engine/overview/pay_date_calendar.h"
#include "engine/overview/pay_date_notice.h"
#include "engine/overview/season_cards.h"
#include "engine/overview/summary_text.h"
#include "engine/overview/verification_banners.h"
#include "engine/season/baseline.h"
#include "engine/season/changed_accounts.h"
#include "engine/season/final_differences.h"
#include "engine/season/paid_marks_key.h"
#include "engine/season/season_checks.h"
#include "engine/season/season_finals.h"
#include "session/answers.h"
#include "session/operation_handlers.h"
#include "session/screen_calls.h"

namespace moasem::session {
namespace {

// Unlike field and its relatives, a missing or wrongly typed argument is not an error here but
// yields the caller's fallback. With the fallback true, both an absent key and the text "false"
// give true.
bool flag(const Json& args, const char* key, bool otherwise) {
  return args.contains(key) && args[key].is_boolean() ? args[key].get<bool>() : otherwise;
}

// The same tolerance as flag, for text.
std::string text(const Json& args, const char* key, std::string otherwise) {
  return args.contains(key) && args[key].is_string() ? args[key].get<std::string>() : otherwise;
}

// An absent view means won. The request is then passed through shownMoneyView with the session's
// unit value, so callers must use the returned view rather than the one asked for.
MoneyView viewOf(const Json& args, double unitKrw) { return shownMoneyView(moneyViewFromText(text(args, "view", "won")), unitKrw); }

Json figuresJson(const std::vector<MoneyFigure>& figures) {
  Json out = Json::array();
  for (const auto& f : figures) out.push_back(Json{{"label", f.label}, {"value", f.value}, {"hint", f.hint}, {"delta", f.delta}});
  return out;
}

Json moneyJson(const MoneyCard& card) {
  // A card without a bar sends null, which the client can tell apart from a bar whose shares are
  // zero.
  Json bar = card.bar ? Json{{"payPct", card.bar->payPct},
                             {"expensePct", card.bar->expensePct},
                             {"profitPct", card.bar->profitPct},
                             {"description", card.bar->description}}
                      : Json(nullptr);
  return Json{{"form", std::string(moneyCardFormText(card.form))},
              {"title", card.title},
              {"intro", card.intro},
              {"headline", card.headline},
              {"chip", card.chip},
              {"headlineDelta", card.headlineDelta},
              {"figures", figuresJson(card.figures)},
              {"notes", card.notes},
              {"bar", std::move(bar)}};
}

Json checksJson(const std::vector<OverviewCheckItem>& items) {
  Json out = Json::array();
  for (const auto& item : items) {
    Json fixes = Json::array();
    for (const auto& fix : item.fixes)
      fixes.push_back(Json{{"label", fix.label}, {"kind", std::string(fixKindText(fix.kind))}, {"target", fix.target}, {"names", fix.names}});
    out.push_back(Json{{"type", item.type},
                       {"label", item.label},
                       {"name", item.name},
                       {"text", item.text},
                       {"tone", std::string(noticeToneText(item.tone))},
                       {"fixes", std::move(fixes)}});
  }
  return out;
}

Json totalsJson(const BroadcasterTotals& t) {
  return Json{{"amount", t.amount}, {"base", t.base}, {"extras", t.extras}, {"net", t.net}, {"company", t.company}, {"netSum", t.netSum}};
}

// The latest rank of each broadcaster, over the rounds in order.
OrderedMap<std::string, std::string> latestRanks(const PayoutInputs& inputs) {
  OrderedMap<std::string, std::string> out;
  if (!inputs.roundRanks) return out;
  // Later rounds overwrite earlier ones, but an empty rank is passed over. A broadcaster ranked
  // "A" in round 1 and "" in round 2 therefore keeps "A".
  for (const auto& [round, ranks] : *inputs.roundRanks)
    for (const auto& [name, rank] : ranks)
      if (!rank.empty()) out[name] = rank;
  return out;
}

// Builds the table of broadcasters: the header texts for the view, one line per broadcaster and
// the totals row. Lines and totals are computed from the same inputs, so view, unit and delta
// cannot differ between them.
Json broadcastersJson(const Session& session, const SettlementResult& result, MoneyView view, double unitKrw, const BaselineDelta* delta) {
  const OrderedMap<std::string, std::string> ranks = latestRanks(session.inputs());
  BroadcasterLinesInputs in;
  in.view = view;
  in.unitKrw = unitKrw;
  // The inputs keep a pointer to this local map, so it has to live until the totals at the end
  // have been computed.
  in.ranks = &ranks;
  in.merged = session.inputs().merged ? &*session.inputs().merged : nullptr;
  in.delta = delta;
  Json lines = Json::array();
  for (const auto& l : broadcasterLines(result, in))
    lines.push_back(Json{{"name", l.name},
                         {"badges", l.badges},
                         {"mergedWith", l.mergedWith},
                         {"amount", l.amount},
                         {"amountSub", l.amountSub},
                         {"base", l.base},
                         {"extras", l.extras},
                         {"net", l.net},
                         {"netSub", l.netSub},
                         {"company", l.company},
                         {"delta", l.delta},
                         {"listBadges", l.listBadges},
                         {"listLine", l.listLine},
                         {"listNote", l.listNote},
                         {"listRemark", l.listRemark},
                         {"listAgencyAt", l.listAgencyAt},
                         {"listAgencyVia", l.listAgencyVia},
                         {"negative", l.negative}});
  // The totals are given an empty name list here, whereas overviewTotalsOperation passes the names
  // the client sends.
  return Json{{"amountHeader", amountHeader(view, result.config.platform)},
              {"netHeader", netHeader(view)},
              {"companyHeader", companyHeader(view)},
              {"lines", std::move(lines)},
              {"totals", totalsJson(broadcasterTotals(result, in, {}))}};
}

// True when payouts are enabled, the share basis is not net, "company" is not among the answered
// questions and the company's net percentage is exactly 100. Its result becomes exchangeCodeUnset
// in the checks.
bool companyQuestionOpen(const PayoutState& state, const SettlementResult& result) {
  if (!state.enabled || state.config.shareBasis == ShareBasis::net) return false;
  for (const auto& id : state.answered)
    if (id == "company") return false;
  return result.summary.companyNetPct == 100;
}

Json confirmationJson(const ConfirmationCard& c) {
  return Json{{"confirmed", c.confirmed},
              {"right", c.right},
              {"text", c.text},
              {"justConfirmed", c.justConfirmed},
              {"confirmLabel", c.confirmLabel},
              {"clearQuestion", c.clearQuestion},
              {"lastFinalHeading", c.lastFinalHeading},
              {"lastFinalLines", c.lastFinalLines},
              {"lastFinalMore", c.lastFinalMore}};
}

// Assembles the whole overview in stages that need more and more data: labels and pay date from
// the state, banners from the merged file, round chips from the import, and the rest from the
// settlement. Values worked out early are reused further down (the notice in the checks, the delta
// in the cards, the check items in the summary text), so the order of the blocks matters.
Json overviewJson(Session& session, const Json& args) {
  const PayoutState& state = session.state();
  const SettlementResult* result = session.settlement();
  const ImportResult* computed = session.computed();
  const double unitKrw = shownUnitKrw(session);
  const MoneyView view = viewOf(args, unitKrw);
  const bool canSeeProfit = flag(args, "canSeeProfit", true);
  const std::string seasonLabel = seasonDisplayName(state.config);
  const std::string pass = session.passKey();

  Json out = Json::object();
  out["view"] = std::string(moneyViewText(view));
  // A unit worth 1 won or less gets no switch label, since the label is offered only above 1.
  out["unitViewLabel"] = unitKrw > 1 ? Json(state.config.platform == PlatformId::soop ? "별풍선으로 보기" : "하트로 보기") : Json(nullptr);
  out["seasonLabel"] = seasonLabel;

  // The pay date does not need a settlement.
  const SeasonFinal* current = currentFinal(state.finals, pass);
  std::optional<PayDateNotice> notice;
  // Stands when nextPayDate finds no date, so the client receives the same four keys either way.
  Json payDate = Json{{"date", nullptr}, {"right", ""}, {"text", std::string(noPayDateText())}, {"tone", "plain"}};
  if (auto date = nextPayDate(state.config, session.today())) {
    // A confirmed pass shows the transfer total recorded at closing, even if the settlement has
    // moved since. Otherwise the current settlement's total is used, or 0 without one.
    const std::int64_t amount = current ? current->transferTotal : result ? result->summary.netTransferTotal : 0;
    notice = payDateNotice(daysBetween(session.today(), *date).value_or(0), current != nullptr, amount);
    // A typed date counts as fixed only if it exists in the calendar. 30 February does not, so the
    // pay cycle's label is still shown.
    const bool fixed = state.config.payDate && isRealCalendarDate(*state.config.payDate);
    // The cycle label is put in front only when the date is not a fixed one. With a fixed date the
    // text is the date label alone.
    const std::string cycle = !fixed && state.config.payCycle ? payCycleLabel(*state.config.payCycle) + " · 다음 " : std::string();
    payDate =
        Json{{"date", *date}, {"right", cycle + payDateLabel(*date)}, {"text", notice->text}, {"tone", std::string(noticeToneText(notice->tone))}};
  }
  out["payDate"] = std::move(payDate);

  // Every remaining key gets its empty value up front, because the function may return before the
  // settlement part. The client then finds the same keys with or without a settlement.
  out["checks"] = Json::array();
  out["money"] = nullptr;
  out["baseline"] = nullptr;
  out["rounds"] = nullptr;
  out["performers"] = nullptr;
  out["broadcasters"] = nullptr;
  out["withholding"] = nullptr;
  out["confirmation"] = nullptr;
  out["summaryText"] = "";
  out["statementCount"] = 0;
  // The banners depend on the merged file alone, so they can appear even when no settlement
  // exists.
  out["banners"] = session.merged() ? Json(verificationBanners(*session.merged(), unitKrw)) : Json::array();
  // The round chips need the import but not the settlement, which is why they come before the
  // early return.
  if (computed) {
    if (auto rounds = roundChips(*computed, session.working().rounds)) {
      Json chips = Json::array();
      for (const auto& c : rounds->chips) chips.push_back(Json{{"round", c.round}, {"text", c.text}, {"selected", c.selected}});
      out["rounds"] = Json{{"heading", rounds->heading}, {"chips", std::move(chips)}, {"all", rounds->all}};
    }
  }
  // Everything below dereferences both pointers.
  if (!result || !computed) return out;

  // The fallback is a named local because holds may point to it until the end of the function. It
  // lets the code below dereference holds without a null check.
  const RecipientHolds noHolds;
  const RecipientHolds* holds = state.holds.find(pass);
  if (!holds) holds = &noHolds;

  // Baseline.
  std::optional<BaselineDelta> delta;
  bool same = false;
  if (state.baseline) {
    // Under unchanged conditions no delta is computed, so the cards below receive a null delta
    // instead of a row of zeros.
    same = sameConditions(*state.baseline, state.config, state.rules, noShareGroupNames(computed->result));
    if (!same) delta = computeBaselineDelta(*result, *state.baseline, computed->result, session.inputs());
  }
  const bool ratesUnset = someRateUnset(*result);
  // While a rate is unset the baseline card stays null. The delta, if there is one, is still
  // handed to the money card and the broadcaster lines.
  if (!ratesUnset) {
    BaselineCard b = baselineCard(state.baseline ? &*state.baseline : nullptr, same, delta ? &*delta : nullptr, canSeeProfit);
    out["baseline"] = Json{{"text", b.text}, {"canSet", b.canSet}, {"canClear", b.canClear}, {"canRevert", b.canRevert}};
  }

  // Checks.
  SeasonCheckInputs seasonInputs;
  seasonInputs.unread = computed->unread;
  // Counted over the working rounds, whereas unassignedExists further down looks at the whole
  // import.
  seasonInputs.unownedCount = unownedDonationCount(*computed, session.working().rounds);
  seasonInputs.unownedKrw = result->summary.unownedKrw;
  seasonInputs.unassignedAnswered = flag(args, "unassignedAnswered", false);
  const std::vector<SettlementCheck> seasonList = seasonChecks(*result, *holds, seasonInputs);

  OverviewCheckInputs in;
  // Looked up only when the client asks for it. The answer may hold no object under "carryOver",
  // and then the check is left without these facts.
  if (flag(args, "carryOver", false)) {
    const Json carry = carryOverCall(session, Json::object())["carryOver"];
    if (carry.is_object()) in.carryOver = CarryOverFacts{carry["season"].get<std::string>(), carry["lines"].get<std::int64_t>()};
  }
  // The notice built for the pay date block is reused, so the check and the block cannot disagree.
  // It is empty when there is no date.
  in.payDate = notice;
  in.exchangeCodeUnset = companyQuestionOpen(state, *result);
  // Declared outside the branch because the confirmation card needs its size later. For an
  // unconfirmed pass that size is 0.
  std::vector<TransferDifference> differences;
  if (current) {
    in.confirmed = true;
    differences = transferDifferences(*current, result->recipients);
    in.differences = differences;
    // An absent exclusion list on the final leaves excludedAtClose unset, which is different from
    // a list that is present but empty.
    if (current->excluded) in.excludedAtClose = *current->excluded;
  }
  // The second value marks an agency's account: the key must differ from the plain name and equal
  // the agency key made from it. Both tests are needed to tell an agency from a broadcaster of the
  // same name.
  for (const auto& c : changedAccounts(state.paid, result->recipients, holds))
    in.changedAccounts.push_back({c.name, c.key != c.name && c.key == agencyRecipientKey(c.name)});
  for (const auto& [key, hold] : *holds) in.heldKeys.push_back(key);
  in.unassignedExists = !computed->unassigned.empty();
  // Kept in a variable because the summary text below lists the same items that are sent as
  // checks.
  const std::vector<OverviewCheckItem> items = overviewChecks(*result, seasonList, in);
  out["checks"] = checksJson(items);

  // Money.
  MoneyCardInputs money;
  money.seasonLabel = seasonLabel;
  money.view = view;
  money.unitKrw = unitKrw;
  money.canSeeProfit = canSeeProfit;
  money.donationCount = computed->rowCount;
  // The pointer refers to the local optional, which outlives the call. Null means there is nothing
  // to compare with.
  money.delta = delta ? &*delta : nullptr;
  out["money"] = moneyJson(moneyCard(*result, money));

  // The working exclusion list goes in as well, so an excluded performer can be marked as such on
  // its chip.
  PerformerChips performers = performerChips(*computed, *result, session.working().exclude, unitKrw);
  Json chips = Json::array();
  for (const auto& c : performers.chips) chips.push_back(Json{{"name", c.name}, {"excluded", c.excluded}, {"tooltip", c.tooltip}});
  out["performers"] =
      Json{{"shown", performers.shown}, {"heading", performers.heading}, {"chips", std::move(chips)}, {"sentence", performers.sentence}};

  out["broadcasters"] = broadcastersJson(session, *result, view, unitKrw, delta ? &*delta : nullptr);
  // The key keeps its null when there is no withholding card.
  if (auto w = withholdingCard(*result)) out["withholding"] = Json{{"heading", w->heading}, {"right", w->right}, {"text", w->text}};

  const SeasonFinal* last = lastFinal(state.finals, state.config.season);
  // The change log compares the season's last final with the present rows, and only while the
  // current pass is not itself confirmed. With a current final the list stays empty.
  const std::vector<ChangeLogEntry> lastChanges = !current && last ? changeLog(*last, result->rows) : std::vector<ChangeLogEntry>{};
  out["confirmation"] = confirmationJson(
      confirmationCard(*result, seasonLabel, current, differences.size(), last, lastChanges, text(args, "deviceWord", "이 브라우저")));

  SummaryTextInputs summary;
  summary.seasonLabel = seasonLabel;
  // Without a selection of rounds the summary names the rounds of the import.
  summary.rounds = session.working().rounds ? *session.working().rounds : computed->rounds;
  summary.excluded = session.working().exclude;
  summary.canSeeProfit = canSeeProfit;
  summary.checks = items;
  out["summaryText"] = overviewSummaryText(*result, summary);

  // Counts statements: rows that are not the unassigned one and have net pay or a pre-tax amount,
  // plus one per agency recipient. Four rows, of which one is unassigned and one has both figures
  // at 0, together with one agency give 2 + 1 = 3.
  std::int64_t statements = 0;
  for (const auto& row : result->rows)
    if (!row.isUnassigned && (row.netPay != 0 || row.preTaxKrw != 0)) ++statements;
  for (const auto& r : result->recipients)
    if (r.kind == "agency") ++statements;
  out["statementCount"] = statements;
  return out;
}

// Stores the edited state as a whole, turning a UserError from the recomputation into
// compute-failed. It uses c.session without a check, so handlers call needSession first.
void change(OperationCall& c, PayoutState state) {
  computing([&] { c.session->setPayoutState(std::move(state)); });
}

// The answer after a change, written as text onto the call. The Json returned is empty and the
// dispatcher ignores it, so handlers must return this result directly.
Json settled(OperationCall& c) { return answerAsText(c, settlementAnswerText(*c.session, true)); }

}  // namespace

Json overviewOperation(OperationCall& c) { return overviewJson(needSession(c), c.args); }

// The totals row for the names the client sends. View and unit are derived as in the overview, so
// the figures match the table's.
Json overviewTotalsOperation(OperationCall& c) {
  Session& session = needSession(c);
  const SettlementResult* result = session.settlement();
  const double unitKrw = shownUnitKrw(session);
  BroadcasterLinesInputs in;
  in.view = viewOf(c.args, unitKrw);
  in.unitKrw = unitKrw;
  // Without a settlement the answer is zeroed or default totals, given before "names" is read, so
  // a missing list is no error in that case.
  if (!result) return totalsJson(BroadcasterTotals{});
  const std::vector<std::string> names = textList(field(c.args, "names"), "names");
  return totalsJson(broadcasterTotals(*result, in, names));
}

// Makes the calendar file for the next pay date, found from the same settings and day as in the
// overview. No date gives a null file rather than an error.
Json payDateCalendarOperation(OperationCall& c) {
  Session& session = needSession(c);
  const SeasonConfig& config = session.state().config;
  auto date = nextPayDate(config, session.today());
  if (!date) return Json{{"file", nullptr}};
  const bool fixed = config.payDate && isRealCalendarDate(*config.payDate);
  // A fixed date is passed without a cycle, since the cycle did not produce it. The client's "now"
  // is required only once this line is reached.
  CalendarFile file = payDateCalendar(*date, config.season, fixed ? std::nullopt : config.payCycle, textField(c.args, "now"));
  return Json{{"file", Json{{"fileName", file.fileName}, {"text", file.text}}}};
}

// Confirms the season by filing the present settlement under the current pass key, the key
// overviewJson later uses to find it. Without a settlement there is nothing to record, so it fails
// with no-file.
Json finalizeSeasonOperation(OperationCall& c) {
  Session& session = needSession(c);
  const SettlementResult* result = session.settlement();
  if (!result) throw SessionError(kNoFile, "후원 파일을 먼저 올려 주세요");
  // A copy is edited here and in the handlers below. The session keeps its old state until change
  // hands over the new one.
  PayoutState state = session.state();
  state.finals = closeSeason(state.finals, session.passKey(), *result, session.today());
  change(c, std::move(state));
  return settled(c);
}

// Withdraws the confirmation of the current pass key, and the settlement is answered afresh.
Json clearFinalOperation(OperationCall& c) {
  Session& session = needSession(c);
  PayoutState state = session.state();
  state.finals = reopenSeason(state.finals, session.passKey());
  change(c, std::move(state));
  return settled(c);
}

// Takes today's config and rules as the new baseline, replacing an earlier one. No file is needed.
Json setBaselineNowOperation(OperationCall& c) {
  Session& session = needSession(c);
  PayoutState state = session.state();
  state.baseline = makeBaseline(state.config, state.rules, session.today());
  change(c, std::move(state));
  return settled(c);
}

// Puts config and rules back to the baseline while the baseline itself stays in the state. Right
// afterwards the settings are compared with it again by the overview.
Json revertBaselineOperation(OperationCall& c) {
  Session& session = needSession(c);
  PayoutState state = session.state();
  // With no baseline this is not an error: the current settlement is answered and the state is
  // left alone.
  if (!state.baseline) return settled(c);
  const ImportResult* computed = session.computed();
  // The groups without a share are known only from an import, so before a file is read the list is
  // empty.
  const std::vector<std::string> noShare = computed ? noShareGroupNames(computed->result) : std::vector<std::string>{};
  RevertedSettings reverted = revertToBaseline(*state.baseline, state.config, state.rules, noShare);
  state.config = std::move(reverted.config);
  state.rules = std::move(reverted.rules);
  change(c, std::move(state));
  return settled(c);
}

// Drops the baseline alone. Config and rules stay as they are, and the overview then has no delta
// to show.
Json clearBaselineOperation(OperationCall& c) {
  Session& session = needSession(c);
  PayoutState state = session.state();
  state.baseline.reset();
  change(c, std::move(state));
  return settled(c);
}

}  // namespace moasem::session
