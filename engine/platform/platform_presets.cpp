/*
 * Holds the table of built-in platforms and answers lookups on it. buildPresets fills the table,
 * platformPresets keeps it until the program ends, and findPreset hands out pointers into it,
 * which callers must not free. The other functions turn a preset's codes and notes into display
 * text, or decide whether a note still applies to a season's fee rule.
 */
#include "engine/platform/platform_presets.h"

#include "engine/common/percent_text.h"

namespace moasem {
namespace {

std::vector<PlatformPreset> buildPresets() {
  PlatformPreset panda;
  panda.id = PlatformId::panda;
  panda.label = "팬더티비";
  panda.unitKrw = 100;
  panda.shareBasis = ShareBasis::gross;
  panda.codes = {60, 65, 70};
  panda.summary = "후원하트 1개 100원 · 총 후원액에 지급률 · 환전율은 코드(60·65·70)";
  panda.codesNote = BasisNote{true, "팬더티비 엔터에서 흔히 쓰는 환전 코드예요. 엔터 · BJ마다 다를 수 있어요."};

  PlatformPreset youtube;
  youtube.id = PlatformId::youtube;
  youtube.label = "유튜브";
  youtube.unitKrw = 1;
  youtube.shareBasis = ShareBasis::net;
  // Each entry gives id, label, keywords, deductPct, perCountKrw and exact. The entry without
  // keywords is the catch-all: findFeeRule turns to it only after the keyword rules fail, wherever
  // it stands in the list.
  youtube.sourceFees = {
      {"account", "계좌 후원", {"계좌", "입금", "무통장", "account", "bank"}, 10, 0, false},
      {"funnation", "펀네이션", {"펀네이션", "funnation"}, 10, 0, false},
      {"platform", "웹후원 (투네이션 등)", {}, 20, 0, false},
  };
  youtube.companyNetPct = 100;
  youtube.summary = "투네이션 · 계좌 후원(원화) · 수수료 뺀 금액에 지급률";
  // The ids must equal those in sourceFees above, because feeBasisNote joins the two lists by id.
  youtube.feeNotes = {
      {"account", {false, "실제 정산서 견본에서 거꾸로 계산한 값이에요. 우리 회사 정산서와 맞춰 보세요."}},
      {"funnation", {false, "공개 자료가 없어 임시로 정한 값이에요(2026년 10월 기준)."}},
      {"platform", {false, "투네이션은 결제 수단마다 2~33%라 평균에 가깝게 정한 값이에요(2026년 10월 기준)."}},
  };

  PlatformPreset soop;
  soop.id = PlatformId::soop;
  soop.label = "SOOP(숲)";
  soop.unitKrw = 100;
  soop.shareBasis = ShareBasis::gross;
  soop.codes = {60, 70, 80};
  soop.codeNotes = {{60, "일반"}, {70, "베스트"}, {80, "파트너"}};
  soop.summary = "별풍선 1개 100원 · 총 후원액에 지급률 · 환전율은 등급별(일반 60 · 베스트 70 · 파트너 80)";
  soop.codesNote = BasisNote{true, "SOOP BJ 가이드의 별풍선 환전 단가예요(2026년 10월 확인)."};

  PlatformPreset chzzk;
  chzzk.id = PlatformId::chzzk;
  chzzk.label = "치지직";
  chzzk.unitKrw = 1;
  chzzk.shareBasis = ShareBasis::gross;
  chzzk.codes = {60, 70, 80};
  chzzk.codeNotes = {{60, "루키"}, {70, "프로"}, {80, "파트너"}};
  chzzk.summary = "치즈 1개 1원 · 총 후원액에 지급률 · 환전율은 등급별(루키 · 프로 · 챌린저 · 파트너, 내 비율은 치지직 스튜디오에서)";
  chzzk.codesNote = BasisNote{false,
                              "기사 · 커뮤니티 자료 값이에요. 치지직은 등급별 비율을 공개하지 않아요(2026년 10월 확인). "
                              "치지직 스튜디오 「내 정보 › 활동 혜택 안내」의 내 비율을 넣어 주세요."};

  return {panda, youtube, soop, chzzk};
}

}  // namespace

const std::vector<PlatformPreset>& platformPresets() {
  // Built on the first call and const from then on, so the vector never reallocates and pointers
  // to its elements stay valid.
  static const std::vector<PlatformPreset> presets = buildPresets();
  return presets;
}

const PlatformPreset* findPreset(PlatformId id) {
  for (const auto& preset : platformPresets())
    if (preset.id == id) return &preset;
  return nullptr;
}

const PlatformPreset* findPreset(std::string_view id) {
  auto platform = platformIdFromText(id);
  return platform ? findPreset(*platform) : nullptr;
}

std::string platformLabel(PlatformId id) {
  const PlatformPreset* preset = findPreset(id);
  return preset ? preset->label : std::string();
}

std::string_view basisBadgeText(const BasisNote& note) { return note.sure ? "확인된 값" : "추정값"; }

std::vector<CodeChip> codeChips(const PlatformPreset& preset) {
  std::vector<CodeChip> chips;
  for (double code : preset.codes) {
    std::string label = percentNumberText(code) + "코드";
    // Comparing doubles with == works because buildPresets writes codes and codeNotes with the
    // same whole numbers. Panda has no code notes, so its labels end after the code.
    for (const auto& note : preset.codeNotes)
      if (note.pct == code) label += " · " + note.note;
    chips.push_back({code, std::move(label)});
  }
  return chips;
}

// The rule is matched to the preset by id, and only the two amounts are compared, so an edited
// label or keyword list keeps the note. Youtube's "account" rule shows its note at 10 percent and
// loses it at 12.
std::optional<BasisNote> feeBasisNote(const SeasonConfig& config, const SourceFee& fee) {
  const PlatformPreset* preset = findPreset(config.platform);
  if (preset == nullptr) return std::nullopt;
  const SourceFee* original = nullptr;
  for (const auto& f : preset->sourceFees)
    if (f.id == fee.id) original = &f;
  if (original == nullptr || original->deductPct != fee.deductPct || original->perCountKrw != fee.perCountKrw) return std::nullopt;
  for (const auto& note : preset->feeNotes)
    if (note.feeId == fee.id) return note.note;
  return std::nullopt;
}

}  // namespace moasem
