#pragma once
// One settlement session: what a settlement screen works on, kept between
// calls so that a change is computed without the files being sent again.
// The files' bytes, the merged import (its text is what the parse memo
// answers for), the current ImportResult and SettlementResult, the
// workspace's PayoutState and the window's working options.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/csv.h"
#include "engine/import/import_types.h"
#include "engine/payout/payout_types.h"
#include "workspace/records/payout_state.h"

namespace moasem::ledger {
struct LedgerFile;
}

namespace moasem::session {

// The options of the settlement screen that live for the window only.
struct WorkingOptions {
  bool includeRepresentative = true;
  bool includeUnassigned = false;
  std::optional<std::vector<std::string>> rounds;  // none: all rounds
  std::vector<std::string> exclude;
  OrderedMap<std::string, std::string> assign;  // ownerless donation key → BJ name
  std::optional<ColumnMapping> mapping;         // none: automatic recognition
  RoundRanks manualRanks;                       // round → BJ → rank
  std::string platform;                         // "" : the season's enabled platform
};

// What the session's reader was last told, so that the next answer can
// carry only what changed since (sessions opened with `changes`). The
// revision numbers every answer that carries a settlement; a reader whose
// revision is not a change's base asks for the whole settlement again.
struct AnsweredSettlement {
  std::int64_t revision = 0;                       // of the last answer; 0: none yet
  std::shared_ptr<const SettlementResult> result;  // what that answer left the reader holding
  std::int64_t stateRevision = 0;                  // of the last answer that carried the state
  std::shared_ptr<const PayoutState> state;        // the state it carried
};

class Session {
 public:
  explicit Session(std::string today = {});
  // Lets the parse memo go when it holds this session's table.
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Reads and merges the files and computes. On a UserError nothing of the
  // session changes (its previous files and answers stay); the error is
  // rethrown as SessionError(file-unreadable).
  void acceptFiles(std::vector<DonationFile> files);
  void forgetFile();

  // Each setter recomputes what depends on it.
  void setWorkingOptions(WorkingOptions options);
  void setPayoutState(PayoutState state);
  void setToday(std::string today) { today_ = std::move(today); }

  bool hasFile() const { return merged_.has_value(); }
  const MergedImport* merged() const { return merged_ ? &*merged_ : nullptr; }
  const ImportResult* computed() const { return computed_ ? &*computed_ : nullptr; }
  const std::optional<std::string>& computeError() const { return computeError_; }
  const PayoutInputs& inputs() const { return inputs_; }
  // None while the payout is off or nothing is computed.
  const SettlementResult* settlement() const { return settlement_.get(); }
  // Shared with what the answers keep of it.
  std::shared_ptr<const SettlementResult> sharedSettlement() const { return settlement_; }
  const PayoutState& state() const { return *state_; }
  // Shared with what the answers keep of it (a state is never changed in place).
  std::shared_ptr<const PayoutState> sharedState() const { return state_; }
  const WorkingOptions& working() const { return working_; }
  const std::string& today() const { return today_; }
  // The paid-marks key of the current pass.
  std::string passKey() const;
  // The import options the last compute used.
  ImportOptions importOptions() const;

  // The usability check's sentence ("받을 파일을 만들지 않았어요. …"), if any.
  std::optional<std::string> usabilityProblem() const;

  // Answers after the first carry only what changed in the settlement.
  void answerChanges(bool on) { answerChanges_ = on; }
  bool answersChanges() const { return answerChanges_; }
  // Written as answers are: it records what the reader holds, not the
  // session's own state, so the answer writers keep a const session.
  AnsweredSettlement& answered() const { return answered_; }

  // The ledger last picked for the cross-check, kept so that another choice
  // of its sheet and columns is compared without the file being sent again.
  void keepLedger(std::shared_ptr<const ledger::LedgerFile> ledger) { ledger_ = std::move(ledger); }
  const ledger::LedgerFile* keptLedger() const { return ledger_.get(); }

  // The settlement a change of rules and config would give, nothing stored.
  std::optional<SettlementResult> preview(const BjRules& rules, const SeasonConfig& config) const;

 private:
  void recompute();
  void resettle();
  void settleOnly();

  std::string today_;
  std::shared_ptr<const PayoutState> state_ = std::make_shared<const PayoutState>();
  WorkingOptions working_;
  std::vector<DonationFile> files_;
  std::optional<MergedImport> merged_;
  std::shared_ptr<const CsvCells> table_;  // the parsed merged text, handed back to the parse memo
  std::optional<ImportResult> computed_;
  std::optional<std::string> computeError_;
  PayoutInputs inputs_;
  std::shared_ptr<const SettlementResult> settlement_;
  bool answerChanges_ = false;
  mutable AnsweredSettlement answered_;
  std::shared_ptr<const ledger::LedgerFile> ledger_;
};

}  // namespace moasem::session
