#pragma once
// How one recipient's transfer is made up, step by step: each step a label,
// an optional note and a signed amount, so that adding and subtracting them
// in order gives the transfer.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/payout/payout_types.h"

namespace moasem {

enum class StepKind { add, subtract, result, final };

struct ExplanationStep {
  std::string label;
  std::string note;
  std::string value;  // "+1,000원", "−1,000원", or "1,000원" for result lines
  StepKind kind = StepKind::add;
  std::int64_t amountKrw = 0;
  bool operator==(const ExplanationStep&) const = default;
};

struct TransferExplanation {
  std::string title;   // "{name} 이체액 계산"
  std::string beside;  // "엔터 · 소속 {n}명" or "개인"
  std::int64_t transferKrw = 0;
  std::string amountText;
  std::optional<std::string> holdText;  // "보류 중 · {reason}"
  std::string reason;                   // the one-line reason
  std::vector<ExplanationStep> steps;
  std::optional<std::string> onlyNote;  // the steps are just the final line: its note instead of the list
  std::string footer;
  bool operator==(const TransferExplanation&) const = default;
};

// `hold` is the recipient's hold reason, if any.
TransferExplanation explainTransfer(const SettlementResult& result, const Recipient& recipient, const std::optional<std::string>& hold = {});

std::string_view stepKindText(StepKind kind);  // "add", "subtract", "result", "final"

}  // namespace moasem
