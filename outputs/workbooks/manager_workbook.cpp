/*
 * Builds one workbook covering all groups: an overview table, a donor sheet per group and a list
 * of the issues to check. The tab names are settled before any sheet is written, because the
 * overview comes first and links to group sheets that do not exist yet. The position in
 * `summary.groups` ties everything together: it gives the rank, the tab name, the link target and
 * the order of the tabs.
 */
#include "outputs/workbooks/manager_workbook.h"

#include "engine/common/won_text.h"
#include "outputs/workbooks/donor_table.h"
#include "outputs/workbooks/sheet_cells.h"
#include "outputs/xlsx/cell_ref.h"

namespace moasem::workbooks {
namespace {

using xlsx::HorizontalAlignment;

// Used both to reserve the name and to add the sheet, so the two cannot drift apart.
constexpr const char* kOverview = "개요";
constexpr const char* kChecks = "확인 필요";

// `sheetNames` must hold one name per group in the order of `summary.groups`, as it is indexed
// without a check.
void writeOverview(xlsx::Workbook& workbook, xlsx::Sheet& sheet, const DonationSummary& summary, const std::vector<std::string>& sheetNames,
                   const ManagerWorkbookOptions& options) {
  setColumnWidths(sheet, {6, 22, 15, 14, 8, 10, 9});
  writeTitleBlock(workbook, sheet, 7, options.title + " 담당자 보고", "후원 정산 보고서", joinPresent({options.title, options.period}), 8);
  writeHeaderRow(workbook, sheet, 5, {"순위", "그룹(BJ)", "총 " + unitWord(options.unitKrw), "총 기여도", "건수", "고유후원자", "비중"});

  // The totals add up the groups' own figures, so a donor counted as unique in two groups adds 2
  // to the unique total.
  std::int64_t grand = 0, grand2 = 0, count = 0, unique = 0;
  for (const auto& g : summary.groups) {
    grand += g.totalAmount;
    grand2 += g.totalAmount2;
    count += g.count;
    unique += g.uniqueSubjects;
  }
  // Avoids dividing by zero when the amounts add up to nothing. Otherwise a group with 300 out of
  // 1,200 gets a share of 0.25, which the number format turns into display text.
  const double divisor = grand == 0 ? 1.0 : static_cast<double>(grand);

  const Look center = cellLook(HorizontalAlignment::Center);
  Look link = cellLook(HorizontalAlignment::Left);
  link.underline = true;
  const Look number = cellLook(HorizontalAlignment::Right, numfmt::COUNT);
  const Look share = cellLook(HorizontalAlignment::Right, numfmt::SHARE);
  std::uint32_t r = 6;
  for (std::size_t i = 0; i < summary.groups.size(); ++i) {
    const auto& g = summary.groups[i];
    // The rank is just the position in the list; nothing is sorted here.
    put(workbook, sheet, r, 1, static_cast<std::int64_t>(i + 1), center);
    put(workbook, sheet, r, 2, groupTitle(g.name, g.isRepresentative, g.isUnassigned), link);
    // The link goes to the tab name taken from the namer, which can differ from the title shown in
    // the cell. The leading "#" marks a place inside this workbook.
    sheet.linkTo(r, 2, "#" + xlsx::cellLocation(sheetNames[i], 1, 1));
    put(workbook, sheet, r, 3, g.totalAmount, number);
    put(workbook, sheet, r, 4, g.totalAmount2, number);
    put(workbook, sheet, r, 5, g.count, number);
    put(workbook, sheet, r, 6, g.uniqueSubjects, number);
    put(workbook, sheet, r, 7, static_cast<double>(g.totalAmount) / divisor, share);
    sheet.rowHeights[r] = 18;
    ++r;
  }
  Look total = totalLook();
  total.horizontal = HorizontalAlignment::Center;
  put(workbook, sheet, r, 1, std::string("총 합계"), total);
  // The second cell of the merged pair is styled too, so the total look covers the full width of
  // the merge.
  sheet.setStyle(r, 2, lookStyle(workbook, total));
  sheet.merge(r, 1, r, 2);
  Look totalNumber = totalLook();
  totalNumber.horizontal = HorizontalAlignment::Right;
  totalNumber.numberFormat = numfmt::COUNT;
  put(workbook, sheet, r, 3, grand, totalNumber);
  put(workbook, sheet, r, 4, grand2, totalNumber);
  put(workbook, sheet, r, 5, count, totalNumber);
  put(workbook, sheet, r, 6, unique, totalNumber);
  // The constant 1 stands for the whole, so rounding in the shares above does not show up here.
  put(workbook, sheet, r, 7, std::int64_t{1}, withFormat(totalNumber, numfmt::SHARE));
  sheet.rowHeights[r] = 22;
  // The box runs from the header to the total row. With three groups in rows 6 to 8, the total is
  // in row 9, the box covers rows 5 to 9 and the notes start at row 11.
  applyTableBox(workbook, sheet, {5, 1, r, 7});

  writeNoteBlock(workbook, sheet, r + 2, 7,
                 {"확인 필요 " + groupedDigits(static_cast<std::int64_t>(summary.issues.size())) + "건. 「확인 필요」 시트에 있어요.",
                  "기여도는 순위용 숫자예요. 지급 금액과는 상관없어요. 그룹 이름을 누르면 그 그룹 시트로 가요."},
                 70);
  sheet.freeze = {5, 0};
  applyPageSetup(sheet, {.repeatRow = 5u});
}

void writeGroupSheet(xlsx::Workbook& workbook, xlsx::Sheet& sheet, const GroupTotal& group, const ManagerWorkbookOptions& options) {
  // The representative group is tested first, so its color wins if both flags are set.
  sheet.tabColor = group.isRepresentative ? palette::GOLD : group.isUnassigned ? palette::GRAY : palette::BRAND;
  const std::string title = groupTitle(group.name, group.isRepresentative, group.isUnassigned);
  std::string sub = title + " · 후원 " + groupedDigits(group.count) + "건 · 후원자 " + groupedDigits(group.uniqueSubjects) + "명";
  if (!group.donors.empty()) {
    // Taken as first place by position, so the donors must arrive ranked.
    const auto& first = group.donors.front();
    sub += " · 1위 " + (first.nick.empty() ? first.id : first.nick);
  }
  // Starting the table at row 5 leaves the rows above it for the title block, and the repeated
  // print row below has to name the same row.
  writeDonorTable(workbook, sheet, 5, group, options.unitKrw);
  writeTitleBlock(workbook, sheet, 7, title + " 후원 정산", "후원자별 정산표", sub, 8);
  applyPageSetup(sheet, {.repeatRow = 5u});
}

void writeIssues(xlsx::Workbook& workbook, xlsx::Sheet& sheet, const DonationSummary& summary, const ManagerWorkbookOptions& options) {
  setColumnWidths(sheet, {12, 16, 22, 14, 9, 40});
  writeHeaderRow(workbook, sheet, 1, {"유형", "그룹", "후원자", unitWord(options.unitKrw), "원본행", "메모"});
  std::uint32_t r = 2;
  for (const auto& issue : summary.issues) {
    const std::string fill = issueFill(issue.type);
    // Takes the look by value, so each cell gets its own copy with the fill of this issue's type.
    auto filled = [&](Look look) {
      look.fill = fill;
      return look;
    };
    Look memo = filled(cellLook(HorizontalAlignment::Left));
    // Lets a long note break over several lines instead of being limited to the column's width.
    memo.wrap = true;
    put(workbook, sheet, r, 1, issue.type, filled(cellLook(HorizontalAlignment::Center)));
    put(workbook, sheet, r, 2, issue.group, filled(cellLook(HorizontalAlignment::Left)));
    put(workbook, sheet, r, 3, issue.subject, filled(cellLook(HorizontalAlignment::Left)));
    put(workbook, sheet, r, 4, issue.amount, filled(cellLook(HorizontalAlignment::Right, numfmt::MANAGER_CHECK)));
    put(workbook, sheet, r, 5, issue.rowIndex, filled(cellLook(HorizontalAlignment::Right)));
    put(workbook, sheet, r, 6, issue.note, memo);
    ++r;
  }
  sheet.freeze = {1, 0};
  applyPageSetup(sheet, {.repeatRow = 1u});
}

}  // namespace

// Matches the type text exactly. A type not listed here gets an empty fill, so a new kind of issue
// needs its own branch to be colored.
std::string issueFill(std::string_view type) {
  if (type == "음수보정") return palette::ISSUE_NEG;
  if (type == "미지정") return palette::ISSUE_UNASSIGNED;
  if (type == "중복추정") return palette::ISSUE_DUP;
  if (type == "수정행") return palette::ISSUE_FIX;
  return {};
}

xlsx::Workbook buildManagerWorkbook(const DonationSummary& summary, const ManagerWorkbookOptions& options) {
  xlsx::Workbook workbook = newWorkbook(options.font);
  workbook.properties.title = options.title;
  xlsx::SheetNamer namer = makeSheetNamer();
  // Both fixed names are reserved before any group takes one, so that a group called "개요" does not
  // claim the overview's tab.
  namer.reserve(kOverview);
  namer.reserve(kChecks);
  std::vector<std::string> names;
  // `names[i]` belongs to `summary.groups[i]`; the overview links and the loop adding the group
  // sheets both depend on that.
  for (const auto& g : summary.groups) names.push_back(namer.take(g.name));

  writeOverview(workbook, workbook.addSheet(kOverview), summary, names, options);
  for (std::size_t i = 0; i < summary.groups.size(); ++i) writeGroupSheet(workbook, workbook.addSheet(names[i]), summary.groups[i], options);
  writeIssues(workbook, workbook.addSheet(kChecks), summary, options);
  applyWatermark(workbook, options.watermark);
  finishWorkbook(workbook);
  return workbook;
}

}  // namespace moasem::workbooks
