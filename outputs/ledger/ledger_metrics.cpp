/*
 * Keeps one table of the comparable amounts and answers from it both ways: from a metric to its
 * texts, and from an id or a header to a metric. Headers pass through headerKey before any word is
 * looked up, so new words in the lists must be lower case and without spaces. Words match anywhere
 * in the key, which makes the order of kAllMetrics decide between overlapping metrics.
 */
#include "outputs/ledger/ledger_metrics.h"

#include <vector>

#include "base/text.h"
#include "engine/common/code_points.h"

namespace moasem::ledger {
namespace {

struct MetricInfo {
  const char* id;
  const char* label;
  const char* unit;
  std::vector<std::string_view> words;  // contained in the header key
};

// The table is indexed by the enum value, so its rows must stay in the order of Metric.
const MetricInfo& info(Metric metric) {
  static const MetricInfo kInfo[] = {
      {"net", "실이체액", "원", {"실지급", "실이체", "이체액", "이체금액", "입금액", "입금금액", "실수령", "차인지급", "세후", "최종지급"}},
      {"tax", "원천징수", "원", {"원천", "소득세", "세액", "3.3", "공제세"}},
      {"preTax", "세전 지급", "원", {"세전", "총지급", "지급액", "지급금액", "지급총액", "지급합계"}},
      {"share", "정산분", "원", {"정산분", "정산금", "정산액", "배분"}},
      {"gross", "총 후원", "원", {"총후원", "후원금액", "후원액", "후원합계", "후원총액", "매출", "환산금액", "환산액"}},
      {"units", "후원 개수", "개", {"개수", "하트", "별풍선", "수량", "후원수"}},
  };
  return kInfo[static_cast<std::size_t>(metric)];
}

bool containsAny(std::string_view key, const std::vector<std::string_view>& words) {
  for (auto w : words)
    if (key.find(w) != std::string_view::npos) return true;
  return false;
}

bool startsWithAny(std::string_view key, const std::vector<std::string_view>& words) {
  // substr stops at the end of the key, so a key shorter than the word just fails to match.
  for (auto w : words)
    if (key.substr(0, w.size()) == w) return true;
  return false;
}

// "실지급액" contains both "실지급" (net) and "지급액" (preTax); net comes first and wins.
std::optional<Metric> metricOfKey(std::string_view key) {
  for (Metric m : kAllMetrics)
    if (containsAny(key, info(m).words)) return m;
  return std::nullopt;
}

}  // namespace

std::string_view metricId(Metric metric) { return info(metric).id; }
std::string_view metricLabel(Metric metric) { return info(metric).label; }
std::string_view metricUnit(Metric metric) { return info(metric).unit; }

std::optional<Metric> metricFromId(std::string_view id) {
  for (Metric m : kAllMetrics)
    if (id == info(m).id) return m;
  return std::nullopt;
}

std::int64_t appValue(const SettlementRow& row, Metric metric) {
  switch (metric) {
    case Metric::net: return row.netPay;
    // The ledger has a single tax metric, so both taxes are added: 30,000 and 3,000 compare as
    // 33,000.
    case Metric::tax: return row.incomeTax + row.localTax;
    case Metric::preTax: return row.preTaxKrw;
    case Metric::share: return row.shareKrw;
    case Metric::gross: return row.grossKrw;
    case Metric::units: return row.quantity;
  }
  return 0;
}

// Composing comes first because the words are compared byte by byte, and decomposed Hangul would
// not match them.
std::string headerKey(std::string_view header) { return removeWhiteSpace(toLower(nfc(header))); }

std::optional<Metric> metricOfHeader(std::string_view header) { return metricOfKey(headerKey(header)); }

// Tests one metric without regard to order, so "실지급액" matches preTax here too, although
// metricOfHeader gives net.
bool headerMatches(std::string_view header, Metric metric) { return containsAny(headerKey(header), info(metric).words); }

bool isNameHeader(std::string_view header) {
  static const std::vector<std::string_view> kStarts = {"bj",   "비제이", "이름",   "성명",     "닉네임", "스트리머",
                                                        "멤버", "크루",   "출연자", "받는사람", "받는분"};
  static const std::vector<std::string_view> kContains = {"bj명", "bj이름"};
  std::string key = headerKey(header);
  if (!startsWithAny(key, kStarts) && !containsAny(key, kContains)) return false;
  // A header such as "BJ 정산금" starts like a name but holds an amount, so the metric words overrule
  // the name words.
  return !metricOfKey(key);
}

}  // namespace moasem::ledger
