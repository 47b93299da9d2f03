/*
 * Builds the documents of an export one at a time and hands each, as a path and its bytes, to a
 * sink. A stage machine takes over the request, walks the documents in package order and frees the
 * large import data once its last reader is done. The job drives that machine one document per
 * call and streams into a ZIP; the other routes run it to the end, into an in-memory ZIP or a
 * plain list of files. The ZIP routes check the request against the package limits first and make
 * every entry name unique.
 */
#include "outputs/package/export_files.h"

#include <algorithm>

#include "base/user_error.h"
#include "engine/common/safe_file_name.h"
#include "engine/payout/document_number.h"
#include "engine/payout/withholding_summary.h"
#include "engine/season/transfer_status.h"
#include "outputs/agency/agency_statement.h"
#include "outputs/agency/round_ledger.h"
#include "outputs/bank/bulk_transfer.h"
#include "outputs/bank/transfer_csv.h"
#include "outputs/package/export_limits.h"
#include "outputs/package/export_titles.h"
#include "outputs/pages/statement_pages.h"
#include "outputs/workbooks/group_workbook.h"
#include "outputs/workbooks/manager_workbook.h"
#include "outputs/workbooks/season_tally_workbook.h"
#include "outputs/xlsx/xlsx_writer.h"

namespace moasem {
namespace {

BytePieces textBytes(std::string text) { return BytePieces{{std::move(text)}}; }

// The workbook is let go sheet by sheet as it is written.
BytePieces workbookBytes(xlsx::Workbook&& workbook) {
  xlsx::XlsxWriteOptions options;
  options.method = ZipMethod::Stored;  // deflate differs between targets; stored parts do not
  return xlsx::writeXlsxPieces(std::move(workbook), options);
}

// The pointer leads into `payout.rows`, so it holds only while that vector is left alone; null
// means the name has no settlement row.
const SettlementRow* rowNamed(const SettlementResult& payout, const std::string& name) {
  for (const auto& row : payout.rows)
    if (row.name == name) return &row;
  return nullptr;
}

std::optional<BjRoundBreakdown> breakdownNamed(const std::vector<BjRoundBreakdown>& rounds, const std::string& name) {
  for (const auto& b : rounds)
    if (b.name == name) return b;
  return std::nullopt;
}

// A name without a number gives an empty string, which is also what every group gets while the
// payout is off and the number maps are empty.
std::string numberOf(const OrderedMap<std::string, std::string>& numbers, const std::string& name) {
  const auto* found = numbers.find(name);
  return found ? *found : std::string();
}

bool isDonationGroup(const ImportResult& computed, const std::string& name) {
  return std::any_of(computed.result.groups.begin(), computed.result.groups.end(), [&name](const GroupTotal& g) { return g.name == name; });
}

// Receives each document as it is built, in package order.
using FileSink = std::function<void(std::string path, BytePieces data)>;

workbooks::GroupWorkbookOptions groupOptions(const ExportRequest& request, std::string title, std::string docNo, std::int64_t unitKrw) {
  workbooks::GroupWorkbookOptions options;
  options.title = std::move(title);
  options.madeOn = request.madeOn;
  options.watermark = request.watermark.value_or("");
  options.unitKrw = unitKrw;
  options.roundDates = request.computed.roundDates;
  options.docNo = std::move(docNo);
  options.signatureDataUrl = request.signatureDataUrl.value_or("");
  return options;
}

// Builds the documents one at a time, in package order. The request is used
// up along the way: the import's rows and summary go as soon as the last
// document that reads them is built (its model, before the model is written
// out).
class DocumentSteps {
 public:
  DocumentSteps(ExportRequest request, ExportKind kind) : request_(std::move(request)), kind_(kind) {
    // The payout is still in the request here. Leaving early keeps the stages that dereference
    // `payout_` out of reach.
    if (kind_ == ExportKind::final && !request_.payout) {
      stage_ = Stage::done;
      return;
    }
    all_ = kind_ == ExportKind::all;
    seasonTitle_ = exportTitle(request_.fileName, request_.config);
    unitKrw_ = workbookUnitKrw(request_.computed, request_.config);
    // The payout moves to its own member before anything points into it. From here on
    // `request_.payout` must not be read.
    payout_ = std::move(request_.payout);
    if (payout_) {
      // The hold checks are computed into a local list first and then appended, so the documents
      // built from `payout_` see them along with the settlement's own checks.
      auto holds = holdChecks(request_.holds, payout_->recipients);
      payout_->checks.insert(payout_->checks.end(), holds.begin(), holds.end());
      numbers_ = documentNumbers(*payout_, request_.madeOn);
      // These pointers lead into `payout_->recipients`. That vector must not change afterwards,
      // and this object must not be copied or moved.
      for (const auto& recipient : payout_->recipients)
        if (recipient.kind == "agency") agencies_.push_back(&recipient);
      bjPages_ = bjPageRows(*payout_);
    }
    // A `final` package enters at the tally and so skips the BJ workbooks and the manager report.
    // The ledger is never built on that route, and its stage passes without a document.
    stage_ = all_ ? Stage::groups : Stage::tally;
  }

  // Adds the next document; false when every document is in.
  bool next(const FileSink& add) {
    // A false from `step` means only that the stage changed, so the loop runs on through empty
    // stages until a document comes out or the end is reached.
    while (stage_ != Stage::done)
      if (step(add)) return true;
    return false;
  }

 private:
  enum class Stage { groups, payoutOnly, manager, tally, ledger, agencies, bank, sharePages, bjPages, csv, done };

  // The stages share one index, so each change of stage must set it back to zero; the agencies,
  // for example, are walked twice, once for statements and once for pages.
  void moveTo(Stage stage) {
    stage_ = stage;
    index_ = 0;
  }

  // One document, or a move to the next stage (false).
  bool step(const FileSink& add) {
    switch (stage_) {
      case Stage::groups: {
        const auto& groups = request_.computed.result.groups;
        if (index_ >= groups.size()) {
          // The grouping was made from the import's rows, so it is dropped before the ledger takes
          // them. With a payout the ledger waits until the payout-only workbooks are done; without
          // one it is built right here.
          byGroup_.reset();
          moveTo(payout_ ? Stage::payoutOnly : Stage::manager);
          if (!payout_) buildLedger();
          return false;
        }
        // The rows are grouped once, at the first group, and the result serves all the later ones.
        if (!byGroup_) byGroup_ = workbooks::rowsByGroup(request_.computed.rows);
        const auto& group = groups[index_++];
        std::optional<workbooks::PayoutPart> part;
        // A group without a settlement row still gets its workbook, just without the payout part.
        if (payout_)
          if (const auto* row = rowNamed(*payout_, group.name))
            part = workbooks::PayoutPart{*row, request_.config, breakdownNamed(request_.rounds, row->name)};
        auto options = groupOptions(request_, group.name, numberOf(numbers_.bjs, group.name), unitKrw_);
        auto workbook = workbooks::buildGroupWorkbook(group, workbooks::rowsOfGroup(*byGroup_, group), options, part);
        add("BJ별_정산/" + safeFileNamePart(group.name) + ".xlsx", workbookBytes(std::move(workbook)));
        return true;
      }
      // Covers settlement rows that had no donations. With groups A and B and rows A and C, row A
      // is skipped because its workbook already exists, and C gets one here. The test reads the
      // donation summary, so this stage must come before the manager report clears it.
      case Stage::payoutOnly: {
        while (index_ < payout_->rows.size() && isDonationGroup(request_.computed, payout_->rows[index_].name)) ++index_;
        if (index_ >= payout_->rows.size()) {
          moveTo(Stage::manager);
          buildLedger();
          return false;
        }
        const auto& row = payout_->rows[index_++];
        workbooks::PayoutPart part{row, request_.config, breakdownNamed(request_.rounds, row.name)};
        auto options = groupOptions(request_, row.name, numberOf(numbers_.bjs, row.name), unitKrw_);
        add("BJ별_정산/" + safeFileNamePart(row.name) + ".xlsx", workbookBytes(workbooks::buildPayoutOnlyWorkbook(part, options)));
        return true;
      }
      case Stage::manager: {
        workbooks::ManagerWorkbookOptions manager;
        manager.title = fileTitle(request_.fileName);
        manager.madeOn = request_.madeOn;
        manager.watermark = request_.watermark.value_or("");
        manager.unitKrw = unitKrw_;
        xlsx::Workbook report = workbooks::buildManagerWorkbook(request_.computed.result, manager);
        // The report's model is complete by now, so the summary can go before the model is turned
        // into bytes. Later stages must not read `computed.result`.
        request_.computed.result = DonationSummary();
        moveTo(Stage::tally);
        add("담당자_보고용.xlsx", workbookBytes(std::move(report)));
        return true;
      }
      case Stage::tally: {
        // The stage moves on before the payout test, so the route without a payout also advances
        // instead of looping here.
        moveTo(Stage::ledger);
        if (!payout_) return false;
        workbooks::SeasonPayoutOptions tally;
        tally.title = seasonTitle_;
        tally.madeOn = request_.madeOn;
        tally.watermark = request_.watermark.value_or("");
        tally.withholding = withholdingSummary(*payout_);
        tally.signatureDataUrl = request_.signatureDataUrl.value_or("");
        tally.hideProfit = request_.hideProfit;
        add("대표_시즌_최종집계.xlsx", workbookBytes(workbooks::buildSeasonPayoutWorkbook(*payout_, tally)));
        return true;
      }
      case Stage::ledger:
        // Without a payout the package ends after the ledger; the stages beyond this point
        // dereference `payout_` unchecked.
        moveTo(payout_ ? Stage::agencies : Stage::done);
        if (!ledgerBytes_) return false;
        add("회차_장부.xlsx", std::move(*ledgerBytes_));
        ledgerBytes_.reset();
        return true;
      case Stage::agencies: {
        if (index_ >= agencies_.size()) {
          moveTo(Stage::bank);
          return false;
        }
        const auto* agency = agencies_[index_++];
        // The options (with every broadcaster's rounds) are made once for all agencies.
        if (!agencyStatement_) {
          agencyStatement_.emplace();
          agencyStatement_->title = seasonTitle_;
          agencyStatement_->madeOn = request_.madeOn;
          agencyStatement_->watermark = request_.watermark.value_or("");
          agencyStatement_->rounds = request_.rounds;
          agencyStatement_->signatureDataUrl = request_.signatureDataUrl.value_or("");
        }
        AgencyStatementOptions& statement = *agencyStatement_;
        // Only the number changes between agencies. It is assigned each time, even when empty, so
        // that none carries over from the agency before.
        statement.docNo = numberOf(numbers_.agencies, agency->name);
        add("엔터별_정산서/" + safeFileNamePart(agency->name) + ".xlsx",
            workbookBytes(buildAgencyStatementWorkbook(*payout_, agency->name, statement)));
        return true;
      }
      case Stage::bank: {
        BulkTransferOptions bank;
        bank.title = seasonTitle_;
        bank.holds = request_.holds;
        bank.accountChanges = request_.accountChanges;
        bank.alreadyPaid = request_.alreadyPaid;
        moveTo(Stage::sharePages);
        add("은행_대량이체.xlsx", workbookBytes(buildBulkTransferWorkbook(*payout_, bank)));
        return true;
      }
      case Stage::sharePages: {
        if (index_ >= agencies_.size()) {
          moveTo(Stage::bjPages);
          return false;
        }
        const auto* agency = agencies_[index_++];
        add("확인용_페이지/" + safeFileNamePart(agency->name) + ".html", textBytes(buildSharePage(*payout_, *agency, pageContext())));
        return true;
      }
      case Stage::bjPages: {
        if (index_ >= bjPages_.size()) {
          moveTo(Stage::csv);
          return false;
        }
        const auto* row = bjPages_[index_++];
        add("BJ용_정산서/" + safeFileNamePart(row->name) + ".html", textBytes(buildBjPage(*payout_, row->name, pageContext())));
        return true;
      }
      case Stage::csv:
        moveTo(Stage::done);
        add("이체_목록.csv", textBytes(buildTransferCsv(*payout_, request_.holds)));
        return true;
      case Stage::done: return false;
    }
    return false;
  }

  // Made once for every page: the rounds of every broadcaster are large.
  const PageContext& pageContext() {
    if (!pageContext_) pageContext_ = PageContext{seasonTitle_, request_.madeOn, request_.rounds, request_.computed.roundDates};
    return *pageContext_;
  }

  // The round ledger is the last document to read the import's rows. It is
  // built right after the BJ workbooks, so that the rows are gone before the
  // manager report, and goes into the package at its place after the tally.
  void buildLedger() {
    // An import without rounds has no ledger; `ledgerBytes_` then stays empty and the ledger stage
    // adds nothing.
    if (request_.computed.rounds.empty()) return;
    RoundLedgerOptions ledger;
    ledger.title = seasonTitle_;
    // The rows are moved out, not copied, so every workbook that needs them must be built before
    // this call.
    ledger.rows = std::move(request_.computed.rows);
    ledger.ranks = request_.roundRanks;
    ledger.roundDates = request_.computed.roundDates;
    ledger.contribution = request_.computed.contribution;
    ledger.unitKrw = unitKrw_;
    ledger.watermark = request_.watermark.value_or("");
    xlsx::Workbook workbook = buildRoundLedgerWorkbook(ledger);
    // Replacing the options releases the rows before the workbook is written out, so the two do
    // not take up memory together.
    ledger = RoundLedgerOptions();
    ledgerBytes_ = workbookBytes(std::move(workbook));
  }

  ExportRequest request_;
  ExportKind kind_;
  bool all_ = false;
  std::string seasonTitle_;
  std::int64_t unitKrw_ = 1;
  std::optional<SettlementResult> payout_;
  DocumentNumbers numbers_;
  std::vector<const Recipient*> agencies_;
  std::vector<const SettlementRow*> bjPages_;
  std::optional<PageContext> pageContext_;
  std::optional<AgencyStatementOptions> agencyStatement_;
  std::optional<workbooks::RowsByGroup> byGroup_;
  std::optional<BytePieces> ledgerBytes_;
  Stage stage_ = Stage::done;
  std::size_t index_ = 0;
};

// The request is a reference but is moved from, so a caller must read whatever it needs, such as
// the ZIP name, beforehand.
void buildFiles(ExportRequest& request, ExportKind kind, const FileSink& add) {
  DocumentSteps steps(std::move(request), kind);
  while (steps.next(add)) {
  }
}

}  // namespace

struct ExportPackageJob::State {
  // Members are initialized in the order they are declared, not as listed here. `name` and `zip`
  // read the request that `steps` then takes over, so `steps` must stay declared after both.
  State(ExportRequest request, ExportKind kind, ZipSink out)
      : name(zipName(request.fileName, request.config)), zip(zipTimestampOf(request.madeOn), std::move(out)), steps(std::move(request), kind) {}
  std::string name;
  ZipWriter zip;
  DocumentSteps steps;
  UniquePackagePaths unique;
  ExportListing listing;
  std::string lastPath;
  bool finished = false;
};

namespace {

// Refused before any document is built or any byte reaches the sink.
ExportRequest checkedRequest(ExportRequest request, ExportKind kind) {
  if (auto problem = exportPackageProblem(request, kind)) throw UserError(*problem);
  return request;
}

}  // namespace

ExportPackageJob::ExportPackageJob(ExportRequest request, ExportKind kind, ZipSink out)
    : state_(std::make_unique<State>(checkedRequest(std::move(request), kind), kind, std::move(out))) {
  // Set at once, so the listing carries the ZIP's name even before the first step.
  state_->listing.zipName = state_->name;
}

// Defined here because the header only declares `State`, and `unique_ptr` needs the complete type
// to delete it.
ExportPackageJob::~ExportPackageJob() = default;

bool ExportPackageJob::step() {
  State& s = *state_;
  // Later calls stop here, so the ZIP is finished only once.
  if (s.finished) return false;
  bool added = s.steps.next([&s](std::string path, BytePieces data) {
    // The listing and the ZIP both use the claimed name, while `lastPath` keeps the plain one; the
    // path may be moved away only after the claim.
    s.listing.paths.push_back(s.unique.claim(path));
    s.zip.addStored(s.listing.paths.back(), std::move(data));
    s.lastPath = std::move(path);
  });
  if (added) return true;
  // The directory is written by the call after the last document. Five documents take six calls:
  // five return true, and the sixth completes the ZIP and returns false.
  s.zip.finish();
  s.finished = true;
  return false;
}

std::size_t ExportPackageJob::built() const { return state_->listing.paths.size(); }
const std::string& ExportPackageJob::lastPath() const { return state_->lastPath; }
const ExportListing& ExportPackageJob::listing() const { return state_->listing; }

namespace {

// Each document goes into `zip` as it is built and is let go right after.
ExportListing zipFiles(ExportRequest request, ExportKind kind, ZipWriter& zip, const ExportProgress& onProgress) {
  request = checkedRequest(std::move(request), kind);
  ExportListing listing;
  // Taken before `buildFiles` uses up the request.
  listing.zipName = zipName(request.fileName, request.config);
  UniquePackagePaths unique;
  buildFiles(request, kind, [&](std::string path, BytePieces data) {
    listing.paths.push_back(unique.claim(path));
    zip.addStored(listing.paths.back(), std::move(data));
    if (onProgress) onProgress(listing.paths.size(), path);
  });
  return listing;
}

}  // namespace

// Paths stay as the stages made them, without the step that makes ZIP entry names unique. The
// pieces of each document are joined into one buffer, and all the files are held until the end.
std::vector<ExportFile> exportFiles(ExportRequest request, ExportKind kind, const ExportProgress& onProgress) {
  std::vector<ExportFile> files;
  buildFiles(request, kind, [&](std::string path, BytePieces data) {
    files.push_back({std::move(path), data.joined()});
    if (onProgress) onProgress(files.size(), files.back().path);
  });
  return files;
}

PackageCounts packageCounts(const ImportResult& computed, const SettlementResult* payout) {
  PackageCounts counts;
  counts.payout = payout != nullptr;
  counts.rounds = !computed.rounds.empty();
  counts.statements = payout ? payout->rows.size() : computed.result.groups.size();
  if (payout) {
    for (const auto& recipient : payout->recipients)
      if (recipient.kind == "agency") ++counts.agencies;
    // Each agency gets one statement and one share page, so the counts are equal.
    counts.shares = counts.agencies;
    counts.bjPages = bjPageRows(*payout).size();
  }
  return counts;
}

PackageCounts packageCounts(const ExportRequest& request) { return packageCounts(request.computed, request.payout ? &*request.payout : nullptr); }

ExportListing writeExportPackage(ExportRequest request, ExportKind kind, const ZipSink& out, const ExportProgress& onProgress) {
  ExportPackageJob job(std::move(request), kind, out);
  // The last step only closes the ZIP and returns false, so progress is reported for documents
  // alone.
  while (job.step())
    if (onProgress) onProgress(job.built(), job.lastPath());
  return job.listing();
}

ExportPackage buildExportPackage(ExportRequest request, ExportKind kind, const ExportProgress& onProgress) {
  // The timestamp has to be read before the request is moved on the next line.
  ZipWriter zip(zipTimestampOf(request.madeOn));
  ExportListing listing = zipFiles(std::move(request), kind, zip, onProgress);
  return ExportPackage{std::move(listing.zipName), std::move(listing.paths), zip.finish()};
}

}  // namespace moasem
