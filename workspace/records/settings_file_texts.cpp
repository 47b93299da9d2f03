/*
 * Composes the sentences shown while a settings file is exported or imported, and judges the typed
 * password and the picked file. No function here opens the sealed part: settingsFilePick looks
 * only at the plain outer JSON, and settingsImportConfirmText needs a bundle that has already been
 * read. The two password functions share one minimum length and must change together.
 */
#include "workspace/records/settings_file_texts.h"

#include <algorithm>
#include <cmath>

#include "base/json.h"
#include "engine/common/code_points.h"
#include "engine/common/json_clean.h"
#include "workspace/records/workspace_bundle.h"

namespace moasem {

std::string settingsFileReadFailure(std::string_view error, bool networkFailure) {
  std::string out = "파일을 읽지 못했어요.";
  if (networkFailure) out += " " + std::string(kOfflineSentence);
  out += " 원래 오류: ";
  out += error;
  return out;
}

std::string keySettingsMessage(std::string_view alg, std::string_view iter) {
  return "보관함 형식이 맞지 않아요 (열쇠 설정 " + std::string(alg) + " · " + std::string(iter) + "회)";
}

std::string settingsExportLead(std::int64_t workspaces) {
  return "작업공간 " + std::to_string(workspaces) + "개의 요율 · 계좌 · 엔터를 비밀번호로 잠가 파일 하나로 저장해요.";
}

std::string settingsPasswordLabel() { return "파일 비밀번호 (" + std::to_string(kSettingsPasswordMinLength) + "자 이상)"; }

std::optional<std::string> settingsPasswordWarning(std::string_view password, std::string_view again) {
  if (password.empty()) return std::nullopt;
  // Counted in code points, not bytes: a Hangul syllable takes 3 bytes in UTF-8, so a byte count
  // would accept four syllables (12 bytes) as ten characters.
  if (codePointLength(password) < kSettingsPasswordMinLength) return std::to_string(kSettingsPasswordMinLength) + "자 이상으로 정해 주세요";
  if (!again.empty() && again != password) return std::string("두 비밀번호가 달라요");
  return std::nullopt;
}

// Stricter than the absence of a warning: an empty second entry raises no warning, yet it is not
// ready, because it differs from the first.
bool settingsPasswordReady(std::string_view password, std::string_view again) {
  return codePointLength(password) >= kSettingsPasswordMinLength && password == again;
}

std::string settingsExportSavedMessage(std::string_view fileName) {
  return std::string(fileName) + " 을(를) 저장했어요. 다른 기기에서 「파일에서 가져오기」로 열어요";
}

SettingsFilePick settingsFilePick(std::string_view fileName, std::string_view fileText) {
  Json value = parseJsonOrDiscard(fileText);
  auto count = jsonFiniteNumber(jsonField(value, "workspaces"));
  if (cleanText(jsonField(value, "app")) != "moasem" || !count)
    return {false, std::string(fileName) + ": " + std::string(kNotSettingsFileMessage), 0};
  // Clamped before the cast, since converting a double outside the int64 range is undefined. A
  // count of 1e20 becomes 1e15, and 2.7 becomes 2.
  auto whole = static_cast<std::int64_t>(std::trunc(std::clamp(*count, -1e15, 1e15)));
  return {true, std::string(fileName) + " · 작업공간 " + formatShortestDouble(*count) + "개", whole};
}

std::string settingsImportConfirmText(std::int64_t currentWorkspaces, const WorkspaceBundle& bundle) {
  std::string names;
  for (const auto& w : bundle.list) {
    if (!names.empty()) names += ", ";
    names += w.name;
  }
  return "지금 작업공간 " + std::to_string(currentWorkspaces) + "개를 이 파일의 작업공간 " + std::to_string(bundle.list.size()) + "개(" + names +
         ")로 바꿔요. 지금 설정은 남지 않아요.";
}

std::string settingsImportDoneText(std::int64_t workspaces) { return "작업공간 " + std::to_string(workspaces) + "개를 가져왔어요"; }

}  // namespace moasem
