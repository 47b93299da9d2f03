/*
 * Builds the ordered list of things to look at before a settlement is paid out. overviewChecks
 * appends the overview's own items first, then the season's checks in the order they arrive, and
 * finally the tax checks grouped by note. The helpers in the unnamed namespace turn a check type
 * into a tone and into fixes, whose target is a question id or a broadcaster's name depending on
 * the kind of fix. Nothing is kept between calls, so the list depends on the arguments alone.
 */
#include "engine/overview/overview_checks.h"

#include <algorithm>

#include "base/text.h"
#include "engine/common/won_text.h"
#include "engine/payout/payout_labels.h"
#include "engine/season/paid_marks_key.h"

namespace moasem {
namespace {

// Tones of the settlement's check types; the others are plain.
NoticeTone toneOf(std::string_view type) {
  // Types are matched by their exact Korean text, so a type spelled differently falls through to
  // plain without any error.
  if (type == "지급음수") return NoticeTone::danger;
  for (std::string_view warn : {"출처없음", "엔터미등록", "계좌확인", "지급보류", "세금확인", "읽지못한줄"})
    if (type == warn) return NoticeTone::warn;
  return NoticeTone::plain;
}

// fixesOf compares this with the start of a check's note, so the wording has to match how such
// notes begin. When it does not, the fix leads to the tax question and not to the broadcaster's
// row.
constexpr std::string_view kPrizeTaxNotePrefix = "순위 상금도 사업소득 3.3%로 계산했어요";

// The first three joined by ", ", and how many more there are.
std::pair<std::string, std::size_t> firstThree(const std::vector<std::string>& names) {
  // Five names give the first three joined and the count 2. Three names or fewer give 0, which
  // callers take as nothing more to mention.
  std::string out;
  for (std::size_t i = 0; i < names.size() && i < 3; ++i) out += (i ? ", " : "") + names[i];
  return {out, names.size() > 3 ? names.size() - 3 : 0};
}

// The trailing space lets the next text follow directly, and 0 gives an empty string so that no "외
// 0곳" appears.
std::string restPlaces(std::size_t rest) { return rest ? "외 " + std::to_string(rest) + "곳 " : std::string(); }

// The target is a question id here, but a broadcaster's name in detail below.
CheckFix edit(std::string label, std::string question) { return {std::move(label), FixKind::editQuestion, std::move(question), {}}; }
CheckFix detail(std::string label, std::string name) { return {std::move(label), FixKind::openDetail, std::move(name), {}}; }

bool hasRow(const SettlementResult& result, std::string_view name) {
  return std::any_of(result.rows.begin(), result.rows.end(), [&](const SettlementRow& r) { return r.name == name; });
}

// The kind is compared as well as the name, so a recipient of another kind with the same name does
// not count.
bool isAgencyRecipient(const SettlementResult& result, std::string_view name) {
  return std::any_of(result.recipients.begin(), result.recipients.end(), [&](const Recipient& r) { return r.kind == "agency" && r.name == name; });
}

// The first matching type returns. A type that is not listed gets no fixes, and its item is shown
// with text only.
std::vector<CheckFix> fixesOf(const SettlementResult& result, const SettlementCheck& check, bool unassignedExists) {
  const std::string& t = check.type;
  if (t == "요율미설정") return {edit("고치기", "rate")};
  if (t == "미지정후원") return {edit("고치기", "unassigned")};
  if (t == "집계제외") return {edit("고치기", unassignedExists ? "unassigned" : "file")};
  if (t == "엔터미등록") return {edit("고치기", "agency")};
  if (t == "MC대상없음") return {edit("고치기", "mc")};
  if (t == "출연자제외") return {{"다시 넣기", FixKind::focusPerformer, check.name, {}}};
  if (t == "출처없음") return {edit("고치기", "file")};
  if (t == "세금확인") {
    // An agency goes to the agency question whatever its note says. Only after that can a
    // prize-tax note lead to a row, and only if the result has a row of that name; everything else
    // ends at the tax question.
    if (isAgencyRecipient(result, check.name)) return {edit("고치기", "agency")};
    if (std::string_view(check.note).starts_with(kPrizeTaxNotePrefix) && hasRow(result, check.name)) return {detail("고치기", check.name)};
    return {edit("고치기", "tax")};
  }
  if (t == "지급음수") return {detail("고치기", check.name)};
  if (t == "계좌확인")
    return isAgencyRecipient(result, check.name) ? std::vector<CheckFix>{edit("고치기", "agency")}
                                                 : std::vector<CheckFix>{detail("고치기", check.name)};
  return {};
}

// shownName is separate from check.name because a merged tax item shows several names, while its
// fixes still need the one name held in the check.
OverviewCheckItem checkItem(const SettlementResult& result, const SettlementCheck& check, bool unassignedExists, std::string shownName) {
  OverviewCheckItem item;
  item.type = check.type;
  item.label = std::string(checkTypeLabel(check.type));
  item.tone = toneOf(check.type);
  // These four types keep their name even when the result has no row for it, as with an agency or
  // an excluded performer. For other types a name without a row is left out of the item.
  const bool named =
      hasRow(result, check.name) || check.type == "계좌확인" || check.type == "지급보류" || check.type == "세금확인" || check.type == "출연자제외";
  if (named) item.name = std::move(shownName);
  item.text = check.note;
  item.fixes = fixesOf(result, check, unassignedExists);
  return item;
}

// "세금확인" checks of the same note become one item.
void appendTaxChecks(std::vector<OverviewCheckItem>& out, const SettlementResult& result, const std::vector<SettlementCheck>& checks,
                     bool unassignedExists) {
  // Notes are collected in order of first appearance, which also sets the order of the resulting
  // items.
  std::vector<std::string> notes;
  for (const auto& c : checks)
    if (c.type == "세금확인" && std::find(notes.begin(), notes.end(), c.note) == notes.end()) notes.push_back(c.note);
  for (const auto& note : notes) {
    std::vector<const SettlementCheck*> same;
    for (const auto& c : checks)
      if (c.type == "세금확인" && c.note == note) same.push_back(&c);
    if (same.size() == 1) {
      out.push_back(checkItem(result, *same.front(), unassignedExists, same.front()->name));
      continue;
    }
    // The copy keeps the first check's name, so the fixes lead to the first of the group. The
    // amount restarts at 0 because the loop below adds the first check's amount too.
    SettlementCheck merged = *same.front();
    std::vector<std::string> names;
    merged.amount = 0;
    for (const auto* c : same) {
      names.push_back(c->name);
      merged.amount += c->amount;
    }
    auto [shown, rest] = firstThree(names);
    // Four names with the same note read "A, B, C 외 1".
    if (rest) shown += " 외 " + std::to_string(rest);
    out.push_back(checkItem(result, merged, unassignedExists, shown));
  }
}

}  // namespace

std::string_view fixKindText(FixKind kind) {
  switch (kind) {
    case FixKind::clearCarryOver: return "clearCarryOver";
    case FixKind::keepCarryOver: return "keepCarryOver";
    case FixKind::scrollConfirm: return "scrollConfirm";
    case FixKind::editQuestion: return "editQuestion";
    case FixKind::finalizeSeason: return "finalizeSeason";
    case FixKind::excludeAgain: return "excludeAgain";
    case FixKind::openDetail: return "openDetail";
    case FixKind::focusPerformer: return "focusPerformer";
  }
  // Reached only with a value outside the enumeration. The switch has no default, so a compiler
  // can warn when a new kind lacks its case.
  return "editQuestion";
}

std::string carryOverSentence(const CarryOverFacts& facts) {
  const std::string season = facts.season.empty() ? std::string("지난 정산") : "「" + facts.season + "」";
  return season + "의 지원금 · 공제 · 지출 " + std::to_string(facts.lines) + "줄이 그대로 들어가 있어요. 새 시즌이면 비워 주세요.";
}

std::string transferDifferenceText(const TransferDifference& d) {
  // A missing earlier amount means a new recipient, and a missing later one means a recipient that
  // dropped out. Both returns must come before the last line, which dereferences the two amounts.
  if (!d.before) return d.name + " 새로 생김 " + wonText(d.after.value_or(0));
  if (!d.after) return d.name + " 빠짐 (확정 때 " + wonText(*d.before) + ")";
  return d.name + " " + wonText(*d.before) + " → " + wonText(*d.after);
}

std::vector<OverviewCheckItem> overviewChecks(const SettlementResult& result, const std::vector<SettlementCheck>& seasonChecks,
                                              const OverviewCheckInputs& inputs) {
  std::vector<OverviewCheckItem> out;
  if (inputs.carryOver)
    out.push_back({"지난시즌값",
                   "지난 시즌 값",
                   "",
                   carryOverSentence(*inputs.carryOver),
                   NoticeTone::plain,
                   {{"비우기", FixKind::clearCarryOver, "", {}}, {"같은 시즌", FixKind::keepCarryOver, "", {}}}});
  // payDateNotice sets due only while the season is unconfirmed and at most two days remain, so a
  // notice made for a confirmed season adds no item.
  if (inputs.payDate && inputs.payDate->due)
    out.push_back({"정산예정일", "정산 예정일", "", inputs.payDate->text, inputs.payDate->tone, {{"확정하러 가기", FixKind::scrollConfirm, "", {}}}});

  // Counts rows paid by amount whose rate is unset, leaving out MC-only rows. This one item stands
  // for the per-person 요율미설정 checks, which the loop over seasonChecks skips.
  std::int64_t unsetRates = 0;
  for (const auto& row : result.rows)
    if (row.basis == PayBasis::amount && row.rateFrom == RateFrom::unset && !row.isMcOnly) ++unsetRates;
  if (unsetRates > 0)
    out.push_back({"요율미설정",
                   "지급률 미정",
                   "",
                   "기본 지급률을 아직 정하지 않아 " + std::to_string(unsetRates) + "명을 0%로 계산했어요",
                   NoticeTone::plain,
                   {edit("정하기", "rate")}});
  if (inputs.exchangeCodeUnset)
    out.push_back({"환전율미정",
                   "환전율 미정",
                   "",
                   "환전율을 정하지 않아 회사 수령을 총 후원액 100%로 계산했어요. 회사 몫 · 이익이 실제보다 커요",
                   NoticeTone::plain,
                   {edit("정하기", "company")}});

  // Two differences are written out and the rest are counted: five of them end in "외 3곳".
  if (inputs.confirmed && !inputs.differences.empty()) {
    std::string text;
    for (std::size_t i = 0; i < inputs.differences.size() && i < 2; ++i) text += (i ? " · " : "") + transferDifferenceText(inputs.differences[i]);
    if (inputs.differences.size() > 2) text += " 외 " + std::to_string(inputs.differences.size() - 2) + "곳";
    text += " · 확정한 이체액과 달라요";
    out.push_back({"확정뒤바뀜", "확정 뒤 바뀜", "", text, NoticeTone::warn, {{"다시 확정", FixKind::finalizeSeason, "", {}}}});
  }

  // Names left out at confirmation that have a row in the result again. Unlike the account items,
  // this one shows the full list, and the same list goes into the fix so that excludeAgain covers
  // each of them.
  std::vector<std::string> computedAgain;
  for (const auto& name : inputs.excludedAtClose)
    if (hasRow(result, name)) computedAgain.push_back(name);
  if (!computedAgain.empty()) {
    std::string names;
    for (std::size_t i = 0; i < computedAgain.size(); ++i) names += (i ? ", " : "") + computedAgain[i];
    out.push_back({"확정때뺀출연자",
                   "확정 때 뺀 출연자",
                   names,
                   "· 확정할 때는 뺐는데 지금 계산에 들어 있어요. 이대로 보내면 이 사람에게도 이체돼요",
                   NoticeTone::warn,
                   {{"다시 빼기", FixKind::excludeAgain, "", computedAgain}}});
  }

  if (!inputs.changedAccounts.empty()) {
    std::vector<std::string> names;
    for (const auto& c : inputs.changedAccounts) names.push_back(c.name);
    auto [shown, rest] = firstThree(names);
    // Up to three names are shown, but the single fix opens the first one, through the agency
    // question or the broadcaster's row.
    const auto& first = inputs.changedAccounts.front();
    out.push_back({"계좌바뀜",
                   "계좌 바뀜",
                   shown,
                   restPlaces(rest) + "· 지난 이체 때와 계좌가 달라요. 바뀐 계좌가 맞는지 확인하고 보내세요",
                   NoticeTone::warn,
                   {first.agency ? edit("보기", "agency") : detail("보기", first.name)}});
  }

  std::vector<std::string> missing;
  bool firstMissingAgency = false;
  for (const auto& r : result.recipients) {
    // A recipient with nothing to send needs no account. Trimming makes an account of blanks count
    // as missing.
    if (r.transferKrw <= 0 || !trim(r.account).empty()) continue;
    // Held recipients are skipped. The comparison works only if heldKeys was filled with keys of
    // the same form as recipientKey gives.
    if (std::find(inputs.heldKeys.begin(), inputs.heldKeys.end(), recipientKey(r)) != inputs.heldKeys.end()) continue;
    // A blank account alone is not enough: the season checks must also hold a 계좌없음 check of this
    // name. The block therefore gathers their findings into one item and adds none of its own.
    const bool named =
        std::any_of(seasonChecks.begin(), seasonChecks.end(), [&](const SettlementCheck& c) { return c.type == "계좌없음" && c.name == r.name; });
    if (!named) continue;
    // Must run before the push, while the list is still empty, because the fix below is chosen for
    // the first name.
    if (missing.empty()) firstMissingAgency = r.kind == "agency";
    missing.push_back(r.name);
  }
  if (!missing.empty()) {
    auto [shown, rest] = firstThree(missing);
    out.push_back({"계좌없음",
                   "계좌 없음",
                   shown,
                   restPlaces(rest) + "· 계좌가 없어 은행 대량이체 파일에 빈 칸으로 들어가요",
                   NoticeTone::plain,
                   {firstMissingAgency ? edit("넣기", "agency") : detail("넣기", missing.front())}});
  }

  for (const auto& check : seasonChecks) {
    // These three types have their own items: the first two are summed up above and the tax checks
    // are merged by appendTaxChecks. Letting them through here would show them twice.
    if (check.type == "요율미설정" || check.type == "계좌없음" || check.type == "세금확인") continue;
    out.push_back(checkItem(result, check, inputs.unassignedExists, check.name));
  }
  appendTaxChecks(out, result, seasonChecks, inputs.unassignedExists);
  return out;
}

}  // namespace moasem
