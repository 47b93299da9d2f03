#pragma once
// The messages and labels of exporting and importing the settings file.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace moasem {

struct WorkspaceBundle;

inline constexpr std::size_t kSettingsPasswordMinLength = 10;

inline constexpr std::string_view kNotSettingsFileMessage = "모아셈 설정 파일이 아니에요";
inline constexpr std::string_view kWrongPasswordMessage = "비밀번호가 맞지 않아요";
inline constexpr std::string_view kOfflineSentence = "인터넷에 연결되지 않았어요. 연결을 확인하고 다시 해 주세요.";
inline constexpr std::string_view kSaveCancelledMessage = "저장을 취소했어요";

// "파일을 읽지 못했어요." [+ " " + the offline sentence] + " 원래 오류: {error}".
std::string settingsFileReadFailure(std::string_view error, bool networkFailure = false);
// "보관함 형식이 맞지 않아요 (열쇠 설정 {alg} · {iter}회)".
std::string keySettingsMessage(std::string_view alg, std::string_view iter);

// "작업공간 {n}개의 요율 · 계좌 · 엔터를 비밀번호로 잠가 파일 하나로 저장해요."
std::string settingsExportLead(std::int64_t workspaces);
// "파일 비밀번호 (10자 이상)"
std::string settingsPasswordLabel();
// While typing: "10자 이상으로 정해 주세요" or "두 비밀번호가 달라요"; none
// when nothing is wrong yet.
std::optional<std::string> settingsPasswordWarning(std::string_view password, std::string_view again);
// "잠가서 저장" is enabled only when this holds.
bool settingsPasswordReady(std::string_view password, std::string_view again);
// "{file name} 을(를) 저장했어요. 다른 기기에서 「파일에서 가져오기」로 열어요"
std::string settingsExportSavedMessage(std::string_view fileName);

// What the import button shows for a picked file: "{file} · 작업공간 {n}개",
// or the refusal "{file}: 모아셈 설정 파일이 아니에요" (ok false).
struct SettingsFilePick {
  bool ok = false;
  std::string label;
  std::int64_t workspaces = 0;
};
SettingsFilePick settingsFilePick(std::string_view fileName, std::string_view fileText);

// "지금 작업공간 {n}개를 이 파일의 작업공간 {m}개({names})로 바꿔요. 지금 설정은 남지 않아요."
std::string settingsImportConfirmText(std::int64_t currentWorkspaces, const WorkspaceBundle& bundle);
// "작업공간 {m}개를 가져왔어요"
std::string settingsImportDoneText(std::int64_t workspaces);

}  // namespace moasem
