// Reading, merging and computing a 100,000-line 팬더티비 donation history,
// and recomputing it after an option change.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "base/services.h"
#include "base/text.h"
#include "engine/import/compute_import.h"
#include "engine/import/merge_files.h"

namespace moasem {
namespace {

std::string pandaCsv(int lines) {
  std::string text = "후원시간,후원 아이디(닉네임),후원하트,참여BJ,하트점수,기여도,기타\r\n";
  for (int i = 0; i < lines; ++i) {
    int minute = i % 60, hour = (i / 60) % 24, day = 1 + (i / 1440) % 28;
    text += "2026-03-" + std::string(day < 10 ? "0" : "") + std::to_string(day) + " " + (hour < 10 ? "0" : "") + std::to_string(hour) + ":" +
            (minute < 10 ? "0" : "") + std::to_string(minute) + ":00,";
    text += "fan" + std::to_string(i % 5000) + (i % 7 == 0 ? "@smartfile" : "") + "(후원자" + std::to_string(i % 5000) + "),";
    text += std::to_string(100 + (i % 50) * 10) + ",";
    // Most donors stay with one BJ; one line in seven goes to another.
    int bj = (i % 7 == 3 ? i : i % 5000) % 30;
    text += (i % 40 == 0 ? std::string("(미지정)") : "(부장) 비제이" + std::to_string(bj)) + ",";
    text += std::to_string(i % 500) + "," + std::to_string(i % 30) + ",\r\n";
  }
  return text;
}

// The same text in CP949, as 팬더티비 exports it.
Bytes cp949Bytes(const std::string& utf8) {
  static const std::pair<const char*, const char*> table[] = {
      {"후", "\xC8\xC4"}, {"원", "\xBF\xF8"}, {"시", "\xBD\xC3"}, {"간", "\xB0\xA3"}, {"아", "\xBE\xC6"}, {"이", "\xC0\xCC"}, {"디", "\xB5\xF0"},
      {"닉", "\xB4\xD0"}, {"네", "\xB3\xD7"}, {"임", "\xC0\xD3"}, {"하", "\xC7\xCF"}, {"트", "\xC6\xAE"}, {"참", "\xC2\xFC"}, {"여", "\xBF\xA9"},
      {"점", "\xC1\xA1"}, {"수", "\xBC\xF6"}, {"기", "\xB1\xE2"}, {"도", "\xB5\xB5"}, {"타", "\xC5\xB8"}, {"자", "\xC0\xDA"}, {"미", "\xB9\xCC"},
      {"지", "\xC1\xF6"}, {"정", "\xC1\xA4"}, {"부", "\xBA\xCE"}, {"장", "\xC0\xE5"}, {"비", "\xBA\xF1"}, {"제", "\xC1\xA6"},
  };
  Bytes out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    if (static_cast<unsigned char>(utf8[i]) < 0x80) {
      out.push_back(static_cast<std::uint8_t>(utf8[i++]));
      continue;
    }
    bool found = false;
    for (const auto& [u, c] : table)
      if (utf8.compare(i, 3, u) == 0) {
        out.push_back(static_cast<std::uint8_t>(c[0]));
        out.push_back(static_cast<std::uint8_t>(c[1]));
        i += 3;
        found = true;
        break;
      }
    if (!found) throw std::logic_error("no CP949 code in the benchmark table");
  }
  return out;
}

const Bytes& sampleBytes() {
  static const Bytes bytes = cp949Bytes(pandaCsv(100000));
  return bytes;
}

void BM_ImportDecodeMergeCompute(benchmark::State& state) {
  const Bytes& bytes = sampleBytes();
  for (auto _ : state) {
    DonationFile file{"후원내역.csv", std::nullopt, decodeDonationText(bytes)};
    MergedImport merged = mergeDonationFiles({file});
    ImportResult result = computeImport(merged.text, {});
    benchmark::DoNotOptimize(result.totalUnits);
    // Each round starts from new bytes: a repeated text would hit the parse memo.
    state.PauseTiming();
    computeImport("아이디,금액\na,1\n", {});
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ImportDecodeMergeCompute)->Unit(benchmark::kMillisecond);

// Two rounds of the same lines: both files read, the merged table written and
// computed (from the table the merge hands on, not from its text).
void BM_ImportMergeTwoRounds(benchmark::State& state) {
  const std::string text = decodeDonationText(sampleBytes());
  const std::vector<DonationFile> files = {{"3회차_후원내역.csv", std::nullopt, text}, {"4회차_후원내역.csv", std::nullopt, text}};
  for (auto _ : state) {
    MergedImport merged = mergeDonationFiles(files);
    ImportResult result = computeImport(merged.text, {});
    benchmark::DoNotOptimize(result.totalUnits);
  }
}
BENCHMARK(BM_ImportMergeTwoRounds)->Unit(benchmark::kMillisecond);

void BM_ImportRecomputeAfterOptionChange(benchmark::State& state) {
  const std::string text = decodeDonationText(sampleBytes());
  computeImport(text, {});
  ImportOptions options;
  options.exclude = {"비제이3"};
  for (auto _ : state) {
    options.includeUnassigned = !options.includeUnassigned;
    ImportResult result = computeImport(text, options);
    benchmark::DoNotOptimize(result.totalUnits);
  }
}
BENCHMARK(BM_ImportRecomputeAfterOptionChange)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace moasem
