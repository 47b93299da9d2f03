#include "outputs/package/export_files.h"

#include <algorithm>

#include "engine/common/safe_file_name.h"
#include "engine/payout/document_number.h"
#include "engine/payout/withholding_summary.h"
#include "engine/season/transfer_status.h"
#include "outputs/agency/agency_statement.h"
#include "outputs/agency/round_ledger.h"
#include "outputs/bank/bulk_transfer.h"
#include "outputs/bank/transfer_csv.h"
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

std::string numberOf(const OrderedMap<std::string, std::string>& numbers, const std::string& name) {
  const auto* found = numbers.find(name);
  return found ? *found : std::string();
}

bool isDonationGroup(const ImportResult& computed, const std::string& name) {
  return std::any_of(computed.result.groups.begin(), computed.result.groups.end(),
                     [&name](const GroupTotal& g) { return g.name == name; });
}

// Receives each document as it is built, in package order.
using FileSink = std::function<void(std::string path, BytePieces data)>;

workbooks::GroupWorkbookOptions groupOptions(const ExportRequest& request, std::string title, std::string docNo,
                                             std::int64_t unitKrw) {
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

// The request is used up along the way: the import's rows and summary go as
// soon as the last document that reads them is built (its model, before the
// model is written out).
void buildFiles(ExportRequest& request, ExportKind kind, const FileSink& add) {
  if (kind == ExportKind::final && !request.payout) return;
  const bool all = kind == ExportKind::all;
  const std::string seasonTitle = exportTitle(request.fileName, request.config);
  const std::int64_t unitKrw = workbookUnitKrw(request.computed, request.config);

  std::optional<SettlementResult> payout = std::move(request.payout);
  if (payout) {
    auto holds = holdChecks(request.holds, payout->recipients);
    payout->checks.insert(payout->checks.end(), holds.begin(), holds.end());
  }
  DocumentNumbers numbers = payout ? documentNumbers(*payout, request.madeOn) : DocumentNumbers{};
  std::vector<const Recipient*> agencies;
  if (payout)
    for (const auto& recipient : payout->recipients)
      if (recipient.kind == "agency") agencies.push_back(&recipient);

  // The round ledger is the last document to read the import's rows. It is
  // built right after the BJ workbooks, so that the rows are gone before the
  // manager report, and goes into the package at its place after the tally.
  std::optional<BytePieces> ledgerBytes;
  if (all) {
    {
      const workbooks::RowsByGroup byGroup = workbooks::rowsByGroup(request.computed.rows);
      for (const auto& group : request.computed.result.groups) {
        std::optional<workbooks::PayoutPart> part;
        if (payout)
          if (const auto* row = rowNamed(*payout, group.name))
            part = workbooks::PayoutPart{*row, request.config, breakdownNamed(request.rounds, row->name)};
        auto options = groupOptions(request, group.name, numberOf(numbers.bjs, group.name), unitKrw);
        auto workbook = workbooks::buildGroupWorkbook(group, workbooks::rowsOfGroup(byGroup, group), options, part);
        add("BJ별_정산/" + safeFileNamePart(group.name) + ".xlsx", workbookBytes(std::move(workbook)));
      }
    }
    if (payout)
      for (const auto& row : payout->rows) {
        if (isDonationGroup(request.computed, row.name)) continue;
        workbooks::PayoutPart part{row, request.config, breakdownNamed(request.rounds, row.name)};
        auto options = groupOptions(request, row.name, numberOf(numbers.bjs, row.name), unitKrw);
        add("BJ별_정산/" + safeFileNamePart(row.name) + ".xlsx",
            workbookBytes(workbooks::buildPayoutOnlyWorkbook(part, options)));
      }
    if (!request.computed.rounds.empty()) {
      RoundLedgerOptions ledger;
      ledger.title = seasonTitle;
      ledger.rows = std::move(request.computed.rows);
      ledger.ranks = request.roundRanks;
      ledger.roundDates = request.computed.roundDates;
      ledger.contribution = request.computed.contribution;
      ledger.unitKrw = unitKrw;
      ledger.watermark = request.watermark.value_or("");
      xlsx::Workbook workbook = buildRoundLedgerWorkbook(ledger);
      ledger = RoundLedgerOptions();
      ledgerBytes = workbookBytes(std::move(workbook));
    }
    workbooks::ManagerWorkbookOptions manager;
    manager.title = fileTitle(request.fileName);
    manager.madeOn = request.madeOn;
    manager.watermark = request.watermark.value_or("");
    manager.unitKrw = unitKrw;
    xlsx::Workbook report = workbooks::buildManagerWorkbook(request.computed.result, manager);
    request.computed.result = DonationSummary();
    add("담당자_보고용.xlsx", workbookBytes(std::move(report)));
  }

  if (payout) {
    workbooks::SeasonPayoutOptions tally;
    tally.title = seasonTitle;
    tally.madeOn = request.madeOn;
    tally.watermark = request.watermark.value_or("");
    tally.withholding = withholdingSummary(*payout);
    tally.signatureDataUrl = request.signatureDataUrl.value_or("");
    tally.hideProfit = request.hideProfit;
    add("대표_시즌_최종집계.xlsx", workbookBytes(workbooks::buildSeasonPayoutWorkbook(*payout, tally)));
  }
  if (ledgerBytes) add("회차_장부.xlsx", std::move(*ledgerBytes));
  if (payout) {
    for (const auto* agency : agencies) {
      AgencyStatementOptions statement;
      statement.title = seasonTitle;
      statement.madeOn = request.madeOn;
      statement.watermark = request.watermark.value_or("");
      statement.rounds = request.rounds;
      statement.docNo = numberOf(numbers.agencies, agency->name);
      statement.signatureDataUrl = request.signatureDataUrl.value_or("");
      add("엔터별_정산서/" + safeFileNamePart(agency->name) + ".xlsx",
          workbookBytes(buildAgencyStatementWorkbook(*payout, agency->name, statement)));
    }

    BulkTransferOptions bank;
    bank.title = seasonTitle;
    bank.holds = request.holds;
    bank.accountChanges = request.accountChanges;
    bank.alreadyPaid = request.alreadyPaid;
    add("은행_대량이체.xlsx", workbookBytes(buildBulkTransferWorkbook(*payout, bank)));

    PageContext context{seasonTitle, request.madeOn, request.rounds, request.computed.roundDates};
    for (const auto* agency : agencies)
      add("확인용_페이지/" + safeFileNamePart(agency->name) + ".html", textBytes(buildSharePage(*payout, *agency, context)));
    for (const auto* row : bjPageRows(*payout))
      add("BJ용_정산서/" + safeFileNamePart(row->name) + ".html", textBytes(buildBjPage(*payout, row->name, context)));

    add("이체_목록.csv", textBytes(buildTransferCsv(*payout, request.holds)));
  }
}

// Each document goes into `zip` as it is built and is let go right after.
ExportListing zipFiles(ExportRequest request, ExportKind kind, ZipWriter& zip, const ExportProgress& onProgress) {
  ExportListing listing;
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

std::vector<ExportFile> exportFiles(ExportRequest request, ExportKind kind, const ExportProgress& onProgress) {
  std::vector<ExportFile> files;
  buildFiles(request, kind, [&](std::string path, BytePieces data) {
    files.push_back({std::move(path), data.joined()});
    if (onProgress) onProgress(files.size(), files.back().path);
  });
  return files;
}

PackageCounts packageCounts(const ExportRequest& request) {
  PackageCounts counts;
  counts.payout = request.payout.has_value();
  counts.rounds = !request.computed.rounds.empty();
  counts.statements = counts.payout ? request.payout->rows.size() : request.computed.result.groups.size();
  if (request.payout) {
    for (const auto& recipient : request.payout->recipients)
      if (recipient.kind == "agency") ++counts.agencies;
    counts.shares = counts.agencies;
    counts.bjPages = bjPageRows(*request.payout).size();
  }
  return counts;
}

ExportListing writeExportPackage(ExportRequest request, ExportKind kind, const ZipSink& out,
                                 const ExportProgress& onProgress) {
  ZipWriter zip(zipTimestampOf(request.madeOn), out);
  ExportListing listing = zipFiles(std::move(request), kind, zip, onProgress);
  zip.finish();
  return listing;
}

ExportPackage buildExportPackage(ExportRequest request, ExportKind kind, const ExportProgress& onProgress) {
  ZipWriter zip(zipTimestampOf(request.madeOn));
  ExportListing listing = zipFiles(std::move(request), kind, zip, onProgress);
  return ExportPackage{std::move(listing.zipName), std::move(listing.paths), zip.finish()};
}

}  // namespace moasem
