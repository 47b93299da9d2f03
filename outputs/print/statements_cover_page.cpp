// The cover of the statement bundle: the contents with each page's transfer.

#include "engine/common/won_text.h"
#include "outputs/pages/html_text.h"
#include "outputs/print/print_pages.h"
#include "outputs/print/print_table.h"

namespace moasem::print {

// The following pages must already be built and in print order, because their titles, numbers and
// transfers are read here.
PrintPage statementsCoverPage(const PrintInputs& inputs, const std::vector<PrintPage>& following) {
  PrintTable table;
  table.caption = "차례 · " + std::to_string(following.size()) + "곳";
  table.headers = {"쪽", "문서", "문서번호", "실이체액"};
  std::int64_t total = 0;
  bool throughAgency = false;
  for (std::size_t i = 0; i < following.size(); ++i) {
    const PrintPage& page = following[i];
    std::string amount = wonText(page.transferKrw);
    // A broadcaster paid through an agency is listed but not summed: with 100,000 on that page and
    // 130,000 on the agency's, the total is 130,000, not 230,000.
    if (page.paidThrough.empty()) {
      total += page.transferKrw;
    } else {
      amount += " (" + page.paidThrough + "로)";
      throughAgency = true;
    }
    // The cover is page 1, so index 0 is page 2.
    table.rows.push_back({numberCell(std::to_string(i + 2)), textCell(page.title), textCell(page.docNo), numberCell(amount)});
  }
  // A label over three columns plus the amount fills the four headers.
  table.footer = {TableCell{"합계 (이체할 돈)", false, 3}, numberCell(wonText(total))};

  PrintPage cover;
  cover.title = inputs.season + " 정산 명세서 묶음";
  cover.body = renderTable(table);
  if (throughAgency) cover.body += "<p class=\"print-note\">엔터 소속 BJ 금액은 엔터 정산서 실이체액에 들어 있어 합계에서 뺐어요.</p>";
  return cover;
}

}  // namespace moasem::print
