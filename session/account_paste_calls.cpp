// "계좌 한 번에 넣기": a pasted block of accounts read against this season's
// agencies and broadcasters, and written in one change of the state.
#include "engine/bank/account_paste.h"
#include "engine/payout/bj_rule.h"
#include "session/answers.h"
#include "session/operation_handlers.h"

namespace moasem::session {
namespace {

// The two vectors run in parallel: an index from a pasted line or a write serves for both, so each
// push to one needs a push to the other.
struct Targets {
  std::vector<PasteTarget> list;
  std::vector<bool> noShare;  // broadcasters: the crew's own account
};

// The named agencies first, then every settlement row but the unassigned group.
Targets targetsOf(const Session& s) {
  Targets t;
  for (const Agency& a : s.state().config.agencies) {
    if (a.name.empty()) continue;
    t.list.push_back({PasteTargetKind::agency, a.name, a.account, a.bizNo});
    t.noShare.push_back(false);
  }
  // Without a settlement the agencies are the whole list, and a pasted broadcaster has nothing to
  // match.
  if (const SettlementResult* result = s.settlement())
    for (const SettlementRow& row : result->rows) {
      if (row.isUnassigned) continue;
      const BjRule* rule = s.state().rules.find(row.name);
      t.list.push_back({PasteTargetKind::bj, row.name, rule ? rule->account : std::string(), rule ? rule->bizNo : std::string()});
      t.noShare.push_back(row.isRepresentative);
    }
  return t;
}

// Reading and applying both go through here, so the same text against the same state is matched
// alike in the preview and the write.
std::vector<PastedAccount> readOf(OperationCall& c, const Targets& targets) {
  return readPastedAccounts(textField(c.args, "text"), targets.list, c.session->state().aliases);
}

}  // namespace

Json readAccountPasteOperation(OperationCall& c) {
  Session& s = needSession(c);
  const Targets targets = targetsOf(s);
  const std::vector<PastedAccount> lines = readOf(c, targets);
  Json list = Json::array();
  // Indexed by the numeric value of PasteStatus. A status added to the enum needs a wider array
  // here and a place in the list below.
  std::int64_t counts[5] = {0, 0, 0, 0, 0};
  for (const PastedAccount& line : lines) {
    counts[static_cast<int>(line.status)]++;
    const PasteTarget* target = line.target ? &targets.list[*line.target] : nullptr;
    list.push_back(Json{{"line", line.line},
                        {"name", line.name},
                        {"target", target ? Json(target->name) : Json(nullptr)},
                        {"agency", target && target->kind == PasteTargetKind::agency},
                        {"status", std::string(pasteStatusText(line.status))},
                        {"label", std::string(pasteStatusLabel(line.status))},
                        {"account", line.account},
                        {"bizNo", line.bizNo},
                        {"current", target ? target->account : std::string()},
                        {"issues", line.issues}});
  }
  // Statuses come in this fixed order, and those with no lines are left out.
  Json countList = Json::array();
  for (PasteStatus status : {PasteStatus::added, PasteStatus::changed, PasteStatus::same, PasteStatus::notFound, PasteStatus::unreadable})
    if (std::int64_t n = counts[static_cast<int>(status)])
      countList.push_back(Json{{"status", std::string(pasteStatusText(status))}, {"label", std::string(pasteStatusLabel(status))}, {"count", n}});
  // The number of writes comes from pasteWrites, as it does when applying, and not from the status
  // counts.
  return Json{{"lines", std::move(list)},
              {"counts", std::move(countList)},
              {"writes", static_cast<std::int64_t>(pasteWrites(lines, targets.list.size()).size())}};
}

Json applyAccountPasteOperation(OperationCall& c) {
  Session& s = needSession(c);
  const Targets targets = targetsOf(s);
  const std::vector<PasteWrite> writes = pasteWrites(readOf(c, targets), targets.list.size());
  // Changes collect in a copy and reach the session in one call, so an exception halfway leaves
  // its state as it was.
  PayoutState state = s.state();
  for (const PasteWrite& w : writes) {
    const PasteTarget& target = targets.list[w.target];
    if (target.kind == PasteTargetKind::agency) {
      // The targets were listed from the session's state, so the agency is found again by name in
      // the copy.
      for (Agency& a : state.config.agencies)
        if (a.name == target.name) {
          // A value that is absent leaves the stored one alone: a write with an account but no
          // business number keeps the old number.
          if (w.account) a.account = *w.account;
          if (w.bizNo) a.bizNo = *w.bizNo;
          break;
        }
      continue;
    }
    // An existing rule keeps its other settings. A broadcaster without one gets the default rule,
    // made with the flag that marks the crew's own account.
    const BjRule* current = state.rules.find(target.name);
    BjRule rule = current ? *current : defaultBjRule(targets.noShare[w.target]);
    if (w.account) rule.account = *w.account;
    if (w.bizNo) rule.bizNo = *w.bizNo;
    state.rules.set(target.name, std::move(rule));
  }
  // With nothing to write the state is not set at all. The settlement in the answer is read
  // afterwards, so it shows the state as it then stands.
  if (!writes.empty()) computing([&] { s.setPayoutState(std::move(state)); });
  return Json{{"applied", static_cast<std::int64_t>(writes.size())}, {"settlement", parseJsonOrDiscard(settlementAnswerText(s, true))}};
}

}  // namespace moasem::session
