#include "outputs/print/print_css.h"

namespace moasem::print {

// The printable A4 area is 269 mm high (297 mm less the 14 mm margins). A
// page keeps a minimum height just under it, so its watermark sits in the
// middle of the sheet without pushing a blank sheet after it, and every
// watermark label takes one sheet's height.
const std::string_view kPrintCss = R"css(@page{size:A4 portrait;margin:14mm 12mm}
*{box-sizing:border-box}
html,body{margin:0;padding:0;background:#fff;color:#191f28}
body{font-family:-apple-system,BlinkMacSystemFont,'Apple SD Gothic Neo','Malgun Gothic','Noto Sans KR',sans-serif;font-size:10pt;line-height:1.45;word-break:keep-all;overflow-wrap:anywhere;-webkit-print-color-adjust:exact;print-color-adjust:exact}
.print-page{position:relative;min-height:262mm;break-after:page;page-break-after:always}
.print-page:last-child{break-after:auto;page-break-after:auto}
.print-header{border-bottom:1.5pt solid #191f28;padding-bottom:6pt;margin-bottom:10pt}
.print-header h1{font-size:17pt;font-weight:700;margin:0 0 3pt}
.print-meta{margin:0;color:#4e5968;font-size:9pt;white-space:pre-wrap}
table{width:100%;border-collapse:collapse;margin:0 0 10pt}
caption{text-align:left;font-weight:700;font-size:11pt;padding:4pt 0}
thead{display:table-header-group}
tfoot{display:table-row-group}
tr{break-inside:avoid;page-break-inside:avoid}
th,td{padding:4pt 6pt;vertical-align:top;text-align:left}
.num{text-align:right;white-space:nowrap;font-variant-numeric:tabular-nums}
.ledger th{width:32%;font-weight:400;color:#333d4b;white-space:pre-wrap}
.ledger td.num{width:22%}
.ledger td.note,.ledger td.text{color:#4e5968}
.ledger td.text{color:#191f28}
.ledger tr{border-bottom:.5pt solid #e5e8eb}
.ledger tr.strong th,.ledger tr.strong td{font-weight:700;color:#191f28;border-top:1pt solid #191f28}
.grid th,.grid td{border:.5pt solid #c9cdd2}
.grid thead th{background:#f2f4f6;font-weight:700;text-align:center;white-space:nowrap}
.grid tfoot td{font-weight:700;background:#f9fafb;border-top:1.5pt double #191f28}
.print-note{color:#4e5968;font-size:9pt;margin:0 0 10pt}
.signature{margin:16pt 0 0;text-align:right;font-size:11pt}
.signature img{height:44pt;max-width:60mm;vertical-align:middle}
.watermark{position:absolute;top:0;right:0;bottom:0;left:0;overflow:hidden;pointer-events:none;z-index:1}
.watermark span{display:flex;align-items:center;justify-content:center;height:269mm;font-size:88pt;font-weight:700;color:rgba(25,31,40,.08);white-space:nowrap;transform:rotate(-35deg)}
@media screen{body{background:#f2f4f6}.print-page{width:210mm;margin:16px auto;padding:14mm 12mm;background:#fff;min-height:297mm;box-shadow:0 1px 4px rgba(0,0,0,.12)}}
)css";

}  // namespace moasem::print
