#pragma once
// Everything the export package is built from. The caller (the settlement
// controller, or the CLI) fills it; nothing here reads a clock or a store.

#include <optional>
#include <string>
#include <vector>

#include "engine/import/import_types.h"
#include "engine/payout/payout_types.h"
#include "engine/payout/round_breakdown.h"
#include "engine/season/season_types.h"

namespace moasem {

enum class ExportKind {
  all,    // the "엑셀 받기" button: every document
  final,  // asked by the assistant: the payout documents only; needs a payout
};

struct ExportRequest {
  std::string fileName;  // the donation file's name, with its extension
  ImportResult computed;
  std::optional<SettlementResult> payout;  // none: payout switched off. Hold checks are appended here.
  std::vector<BjRoundBreakdown> rounds;    // per broadcaster
  RoundRanks roundRanks;
  SeasonConfig config;
  std::string madeOn;    // today, YYYY-MM-DD
  RecipientHolds holds;  // recipient key → hold of this pass
  std::vector<ChangedAccount> accountChanges;
  std::vector<AlreadyPaidNote> alreadyPaid;
  std::optional<std::string> signatureDataUrl;  // only when the document settings put it in
  std::optional<std::string> watermark;         // the watermark's label; none for no watermark
  bool hideProfit = false;
};

}  // namespace moasem
