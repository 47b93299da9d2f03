/*
 * Keeps one loaded import and what is derived from it, in a chain: merged text, computed import,
 * payout inputs, settlement. A setter stores its value and reruns the chain from the first step
 * that value affects. Old results are dropped before new ones are computed, so a failed import
 * leaves an error text and no settlement. The parse memo lies outside the class and is shared by
 * the sessions; memoOwner tells whose text it holds.
 */
#include "session/session.h"

#include "base/user_error.h"
#include "engine/import/compute_import.h"
#include "engine/import/donation_table.h"
#include "engine/import/merge_files.h"
#include "engine/import/usability_check.h"
#include "engine/payout/compute_settlement.h"
#include "engine/payout/payout_inputs_builder.h"
#include "engine/platform/season_enums.h"
#include "engine/season/paid_marks_key.h"
#include "session/session_error.h"

namespace moasem::session {
namespace {

// The session whose merged text the parse memo answers for: another one hands
// its table back before computing, so switching sessions never parses again.
const Session* memoOwner = nullptr;

}  // namespace

Session::Session(std::string today) : today_(std::move(today)) {}

Session::~Session() {
  // Clears the memo only if it is this session's. The pointer must not outlast the object, or a
  // later session at the same address would pass for the owner.
  if (memoOwner == this) {
    forgetDonationText();
    memoOwner = nullptr;
  }
}

void Session::acceptFiles(std::vector<DonationFile> files) {
  MergedImport merged;
  try {
    // Merges into a local, so an unreadable file leaves the earlier files and results in place.
    merged = mergeDonationFiles(files);
  } catch (const UserError& e) {
    memoOwner = nullptr;  // reading the files may have replaced what the memo holds
    throw SessionError(kFileUnreadable, e.what());
  }
  files_ = std::move(files);
  merged_ = std::move(merged);
  table_ = parseDonationText(merged_->text);
  // Parsing has just filled the memo, so ownership is claimed before recompute, which then need
  // not hand the table back.
  memoOwner = this;
  working_ = WorkingOptions();
  recompute();
}

void Session::forgetFile() {
  files_.clear();
  merged_.reset();
  table_.reset();
  if (memoOwner == this) {
    forgetDonationText();
    memoOwner = nullptr;
  }
  // The payout state is kept; only what came from the files and the working options goes.
  computed_.reset();
  computeError_.reset();
  inputs_ = PayoutInputs();
  settlement_.reset();
  working_ = WorkingOptions();
}

void Session::setWorkingOptions(WorkingOptions options) {
  working_ = std::move(options);
  recompute();
}

void Session::setPayoutState(PayoutState state) {
  // Compared before state_ is replaced. These are the two parts of the state importOptions reads;
  // if it comes to read another, that part belongs here too.
  const bool importChanges = state.aliases != state_->aliases || state.config.platform != state_->config.platform;
  state_ = std::make_shared<const PayoutState>(std::move(state));
  if (importChanges) recompute();
  else settleOnly();
}

// The side inputs depend on the import, the working options and the aliases
// only: a change of rules or settings settles again with the same inputs.
void Session::settleOnly() {
  settlement_.reset();
  if (computed_ && state_->enabled)
    settlement_ = std::make_shared<const SettlementResult>(computeSettlement(computed_->result, state_->rules, state_->config, inputs_));
}

ImportOptions Session::importOptions() const {
  ImportOptions options;
  options.includeRepresentative = working_.includeRepresentative;
  options.includeUnassigned = working_.includeUnassigned;
  options.rounds = working_.rounds;
  options.assign = working_.assign;
  options.aliases = state_->aliases;
  options.platform = working_.platform;
  // A platform in the working options wins; the season's platform only fills an empty one.
  if (options.platform.empty() && state_->config.platform != PlatformId::none)
    options.platform = std::string(platformIdText(state_->config.platform));
  options.exclude = working_.exclude;
  if (merged_) options.representatives = merged_->representatives;
  return options;
}

void Session::recompute() {
  computed_.reset();
  computeError_.reset();
  if (!merged_) {
    resettle();
    return;
  }
  if (memoOwner != this) {
    rememberDonationText(merged_->text, table_);
    memoOwner = this;
  }
  try {
    computed_ = computeImport(merged_->text, importOptions(), working_.mapping);
  } catch (const UserError& e) {
    // The error is kept as text rather than thrown, and resettle then leaves the inputs empty.
    computeError_ = e.what();
  }
  resettle();
}

void Session::resettle() {
  settlement_.reset();
  inputs_ = PayoutInputs();
  if (!computed_) return;
  PayoutWorkingOptions working;
  working.selectedRounds = working_.rounds;
  working.manualRanks = working_.manualRanks;
  working.aliases = state_->aliases;
  inputs_ = buildPayoutInputs(*computed_, working);
  if (state_->enabled)
    settlement_ = std::make_shared<const SettlementResult>(computeSettlement(computed_->result, state_->rules, state_->config, inputs_));
}

// Stores nothing and reuses the present import and inputs, so a different platform in config does
// not import again.
std::optional<SettlementResult> Session::preview(const BjRules& rules, const SeasonConfig& config) const {
  if (!computed_ || !state_->enabled) return std::nullopt;
  return computeSettlement(computed_->result, rules, config, inputs_);
}

std::optional<std::string> Session::usabilityProblem() const {
  // No value means either no problem or nothing computed to examine.
  if (!merged_ || !computed_) return std::nullopt;
  auto problem = importUsabilityProblem(merged_->text, *computed_);
  if (!problem) return std::nullopt;
  return usabilityFailureText(*problem);
}

std::string Session::passKey() const {
  const std::vector<std::string> none;
  return paidMarksKey(state_->config.season, computed_ ? computed_->rounds : none, working_.rounds);
}

}  // namespace moasem::session
