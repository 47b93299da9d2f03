// Donation file bytes → merge → import → settlement → the whole export
// package, under a workspace with rates, an agency, source fees and MC fees.
// Every input must end in a package or in the system's own message
// (UserError); anything else thrown, or any memory fault, is a finding.
// The first byte picks the file name (CSV, TXT, XLSX, or two files).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/services.h"
#include "base/text.h"
#include "base/user_error.h"
#include "engine/import/usability_check.h"
#include "engine/payout/round_breakdown.h"
#include "engine/payout/settle_donation_files.h"
#include "outputs/package/export_files.h"
#include "workspace/records/payout_state.h"

namespace {

// One member of this state is paid through the agency and the other has its own account and tax
// mode, so a single run can reach both kinds of recipient.
const char* kState = R"({"v":2,"enabled":true,"config":{"season":"3월 시즌","platform":"panda","unitKrw":100,
"defaultRatePct":40,"companyNetPct":60,"sourceFees":[{"id":"a","label":"계좌","keywords":["계좌"],"deductPct":10,
"perCountKrw":50}],"mcFees":[{"name":"진행","pct":5}],"agencies":[{"name":"하늘엔터","feePct":10,"taxMode":"vat10",
"account":"국민 · 123456-01-000001 · 하늘"}],"expenses":[{"label":"장비","amount":10000}],"rankPrizes":[{"label":"부장",
"amount":5000}],"roundSupportKrw":1000,"p2pSeparate":true},"rules":{"별빛":{"ratePct":55,"agency":"하늘엔터",
"taxMode":"withholding33","supports":[{"label":"지원","amount":3000}],"deductions":[{"label":"공제","amount":700}]},
"CON":{"ratePct":33.3,"taxMode":"vat10","account":"신한 · 110-123-456789 · 콘"}},"answered":[],"paid":{},"finals":{}})";

// Parsed once, on the first call, and shared by all later inputs. A function-local static delays
// the parsing until LLVMFuzzerInitialize has installed the platform services; a namespace-level
// constant would be built before that.
const moasem::PayoutState& state() {
  static const moasem::PayoutState s = moasem::payoutStateFromText(kState);
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  moasem::installPlatformServices();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The selector needs one byte, and the upper bound limits the work spent on one input.
  if (size == 0 || size > 64 * 1024) return 0;
  using namespace moasem;
  // The remainder selects the case: a first byte of 'a' is 97, and 97 % 4 = 1 gives the text file.
  const std::uint8_t pick = data[0] % 4;
  const Bytes bytes(data + 1, data + size);
  std::vector<DonationFile> files;
  auto add = [&](std::string name, const Bytes& b) {
    DonationFile f;
    f.name = std::move(name);
    if (f.name.ends_with(".xlsx")) f.bytes = b;
    else f.text = decodeDonationText(b);
    files.push_back(std::move(f));
  };
  if (pick == 0) add("3회차_후원내역.csv", bytes);
  if (pick == 1) add("후원.txt", bytes);
  if (pick == 2) add("위플랩.xlsx", bytes);
  if (pick == 3) {
    // The second file starts with the same bytes as the first, so the merge meets repeated
    // content: 100 bytes give files of 50 and 100 bytes. With a single byte the first file is
    // empty.
    const Bytes half(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2));
    add("1회차.csv", half);
    add("2회차.csv", bytes);
  }
  try {
    const PayoutState& s = state();
    FileSettlement run = settleDonationFiles(files, ImportOptions{}, s.config, s.rules, s.aliases);
    if (importUsabilityProblem(run.merged.text, run.import)) return 0;
    ExportRequest request;
    // The breakdown reads run.import and run.result, so it has to be built before both are moved
    // into the request below.
    request.rounds = roundBreakdown(roundSummariesOf(run.import, true, false), s.rules, s.config, run.result);
    request.fileName = run.merged.name;
    request.computed = std::move(run.import);
    request.payout = std::move(run.result);
    if (run.inputs.roundRanks) request.roundRanks = std::move(*run.inputs.roundRanks);
    request.config = s.config;
    request.madeOn = "2026-03-10";
    std::size_t written = 0;
    writeExportPackage(std::move(request), ExportKind::all, [&written](ByteView piece) { written += piece.size(); });
    // Finishing without an exception is not enough: an export that handed over no bytes is a
    // finding too.
    if (written == 0) std::abort();
  } catch (const UserError&) {
  }
  return 0;
}
