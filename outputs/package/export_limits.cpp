#include "outputs/package/export_limits.h"

#include "engine/common/won_text.h"
#include "outputs/pages/statement_pages.h"
#include "outputs/xlsx/workbook.h"

namespace moasem {
namespace {

constexpr std::size_t kMaxZipEntries = 0xFFFF;
// The donor table: its header row, one row per donor, its total row.
constexpr std::size_t kMaxDonorsPerSheet = xlsx::kMaxRows - 2;

}  // namespace

std::optional<std::string> exportPackageProblem(const ExportRequest& request, ExportKind kind) {
  if (kind == ExportKind::all) {
    for (const GroupTotal& group : request.computed.result.groups)
      if (group.donors.size() > kMaxDonorsPerSheet)
        return "「" + group.name + "」의 후원자가 " + groupedDigits(static_cast<std::int64_t>(group.donors.size())) +
               "명이라 엑셀 시트 한 장(1,048,576줄)에 후원자별 정산을 다 넣을 수 없어요. 기간을 나눠 받은 파일로 "
               "따로 정산해 주세요";
  }
  // Every entry the package can get: per broadcaster, per agency twice, per
  // page, and the few single documents.
  std::size_t entries = 6;
  if (kind == ExportKind::all) entries += request.computed.result.groups.size();
  if (request.payout) {
    entries += request.payout->rows.size();
    for (const Recipient& r : request.payout->recipients)
      if (r.kind == "agency") entries += 2;
    entries += bjPageRows(*request.payout).size();
  }
  if (entries > kMaxZipEntries)
    return "문서가 " + groupedDigits(static_cast<std::int64_t>(entries)) +
           "개쯤 돼서 ZIP 하나(최대 65,535개)에 담을 수 없어요. BJ를 나눠 작업공간별로 정산해 주세요";
  return std::nullopt;
}

}  // namespace moasem
